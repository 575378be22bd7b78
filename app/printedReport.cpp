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

// Tries every PATH entry for "chromium" before any entry is tried for "chromium-browser", so a
// "chromium" anywhere on the PATH wins. The result is the first candidate that is a regular file
// and that this process may execute. An unset PATH gives an empty path.
fs::path findChromium() {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return {};
    for (const char* name : {"chromium", "chromium-browser"}) {
        std::string list = path;
        // The loop runs while start <= size so the entry after the last ':' is tried too, and a
        // find that gives npos is clamped to the size. For example, "/a::/b" gives "/a", "" and
        // "/b", and the end > start test skips the empty middle entry.
        for (std::size_t start = 0; start <= list.size();) {
            const std::size_t end = std::min(list.find(':', start), list.size());
            const fs::path candidate = fs::path(list.substr(start, end - start)) / name;
            std::error_code failure;
            // The error_code overload makes an unreadable PATH folder count as no match instead of
            // throwing.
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

PrintedPage printPage(const std::string& page, std::chrono::milliseconds timeLimit) {
    PrintedPage printed;
    // Starts as a general failure so each early return below carries a fault without setting one.
    // Only the success path at the end resets it to none.
    printed.fault = PrintedPage::Fault::failed;
#ifdef _WIN32
    (void)page;
    (void)timeLimit;
    printed.failure = "--pdf needs headless Chromium, which this build does not start on Windows";
    return printed;
#else
    const fs::path chromium = findChromium();
    if (chromium.empty()) {
        printed.fault = PrintedPage::Fault::noChromium;
        printed.failure = "--pdf needs headless Chromium (scripts/ensure-dependencies.sh --with-chromium installs it)";
        return printed;
    }
    // The folder, with the page, the PDF and the browser profile inside it, is removed when
    // `folder` goes out of scope on every return below, including after a timeout.
    const PrivateFolder folder("kestro-pdf");
    if (folder.path().empty()) {
        printed.failure = "no temporary folder for the PDF";
        return printed;
    }
    const fs::path html = folder.path() / "page.html";
    const fs::path pdf = folder.path() / "page.pdf";
    if (!engine::writeWholeFile(html, page, printed.failure)) return printed;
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
    // argv points into the strings of `arguments`, so `arguments` must not change from here on.
    // This is why the --no-sandbox insertion comes first.
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        printed.failure = "cannot start " + chromium.string();
        return printed;
    }
    // Runs in the child only. If execv returns, the child ends with status 127, and the parent
    // then counts the print as failed.
    if (child == 0) {
        // A server blocks Ctrl-C in its threads to stop on a thread of its own; the browser takes
        // the signals as usual.
        sigset_t none;
        ::sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // Standard input, output and error all go to /dev/null so the browser's messages stay out
        // of this program's output. If /dev/null cannot be opened, the child keeps the parent's
        // streams.
        const int quiet = ::open("/dev/null", O_RDWR);
        if (quiet >= 0) {
            ::dup2(quiet, 0);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // Polls every 20 ms instead of blocking so the deadline can be checked between polls. The loop
    // ends as soon as waitpid stops returning 0.
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        // After SIGKILL, the blocking waitpid reaps the child before the private folder is
        // removed.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            printed.fault = PrintedPage::Fault::timedOut;
            // Only the default one-minute limit reads "a minute"; any other limit reads "the time
            // limit".
            printed.failure = chromium.string() + " did not print the page within " +
                              (timeLimit == std::chrono::minutes(1) ? std::string("a minute") : "the time limit");
            return printed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::error_code error;
    // Success needs a normal exit with status 0 and a regular PDF file that reads back. A browser
    // that exits 0 without writing the file still fails here. Any text set by the read is replaced
    // by the one-line message, and partial bytes are dropped.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::is_regular_file(pdf, error) ||
        !engine::readWholeFile(pdf, pdf.string(), printed.pdf, printed.failure)) {
        printed.pdf.clear();
        printed.failure = chromium.string() + " could not print the page to PDF";
        return printed;
    }
    printed.fault = PrintedPage::Fault::none;
    printed.failure.clear();
    return printed;
#endif
}

// Uses the default one-minute limit. pdfPath is written only after the whole PDF is in memory, so
// a failed print leaves pdfPath untouched.
bool printPageToPdf(const std::string& page, const fs::path& pdfPath, std::string& failure) {
    const PrintedPage printed = printPage(page);
    if (printed.fault != PrintedPage::Fault::none) {
        failure = printed.failure;
        return false;
    }
    return engine::writeWholeFile(pdfPath, printed.pdf, failure);
}

}  // namespace kestro::app
