// The printable report: the results page printed to PDF by headless Chromium.
#include "printedReport.h"

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "engine/outputFile.h"
#include "privateFolder.h"

namespace kestro::app {

namespace fs = std::filesystem;

fs::path findChromium() {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return {};
    for (const char* name : {"chromium", "chromium-browser"}) {
        std::string list = path;
        for (std::size_t start = 0; start <= list.size();) {
            const std::size_t end = std::min(list.find(':', start), list.size());
            const fs::path candidate = fs::path(list.substr(start, end - start)) / name;
            std::error_code failure;
            if (end > start && fs::is_regular_file(candidate, failure)) {
#ifndef _WIN32
                if (::access(candidate.c_str(), X_OK) == 0) return candidate;
#endif
            }
            start = end + 1;
        }
    }
    return {};
}

bool printPageToPdf(const std::string& page, const fs::path& pdfPath, std::string& failure) {
#ifdef _WIN32
    (void)page;
    (void)pdfPath;
    failure = "--pdf needs headless Chromium, which this build does not start on Windows";
    return false;
#else
    const fs::path chromium = findChromium();
    if (chromium.empty()) {
        failure = "--pdf needs headless Chromium (scripts/ensure-dependencies.sh --with-chromium installs it)";
        return false;
    }
    const PrivateFolder folder("kestro-pdf");
    if (folder.path().empty()) {
        failure = "no temporary folder for the PDF";
        return false;
    }
    const fs::path html = folder.path() / "page.html";
    const fs::path pdf = folder.path() / "page.pdf";
    if (!engine::writeWholeFile(html, page, failure)) return false;
    // The page is a local file without scripts; the browser's own profile stays in the private folder.
    std::vector<std::string> arguments{chromium.string(),
                                       "--headless",
                                       "--disable-gpu",
                                       "--no-first-run",
                                       "--disable-background-networking",
                                       "--disable-component-update",
                                       "--disable-sync",
                                       "--no-pdf-header-footer",
                                       "--print-to-pdf-no-header",
                                       "--user-data-dir=" + (folder.path() / "profile").string(),
                                       "--print-to-pdf=" + pdf.string(),
                                       "file://" + html.string()};
    // The browser's sandbox cannot start for the superuser.
    if (::geteuid() == 0) arguments.insert(arguments.begin() + 1, "--no-sandbox");
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        failure = "cannot start " + chromium.string();
        return false;
    }
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_RDWR);
        if (quiet >= 0) {
            ::dup2(quiet, 0);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            failure = chromium.string() + " did not print the page within a minute";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::string bytes;
    std::error_code error;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::is_regular_file(pdf, error) ||
        !engine::readWholeFile(pdf, pdf.string(), bytes, failure)) {
        failure = chromium.string() + " could not print the page to PDF";
        return false;
    }
    return engine::writeWholeFile(pdfPath, bytes, failure);
#endif
}

}  // namespace kestro::app
