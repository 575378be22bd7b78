// kestro study: the program hands the study to the Python package, which runs it on engines in-process.
#include "studyCommand.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "commandLine.h"

namespace kestro::app {

int runStudyCommand(const std::vector<std::string>& arguments, std::ostream& err) {
#if defined(KESTRO_PYTHON) && !defined(_WIN32)
    // The package of the build folder serves where none is installed; an installed one comes after it.
    const std::filesystem::path package = KESTRO_PYTHON_PACKAGE_DIR;
    std::error_code failure;
    if (std::filesystem::exists(package / "kestro" / "__init__.py", failure)) {
        const char* existing = std::getenv("PYTHONPATH");
        std::string path = package.string();
        if (existing && *existing) path += std::string(":") + existing;
        setenv("PYTHONPATH", path.c_str(), 1);
    }
    std::vector<std::string> words{KESTRO_PYTHON, "-m", "kestro", "study"};
    words.insert(words.end(), arguments.begin() + 1, arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(KESTRO_PYTHON, argv.data());
    err << "kestro: study cannot start " << KESTRO_PYTHON << ": " << std::strerror(errno) << '\n';
    return exitUsage;
#else
    (void)arguments;
    err << "kestro: study needs the Python package kestro, which this build leaves out\n";
    return exitUsage;
#endif
}

}  // namespace kestro::app
