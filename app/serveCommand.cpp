// kestro serve: the program hands over to kestro-server, the HTTP server built beside it.
#include "serveCommand.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "commandLine.h"

namespace kestro::app {

int runServerProgram(char** argv, std::ostream& err) {
#if !defined(_WIN32)
    // The server is the program beside this one, found through the process's own file: never
    // through PATH or the current folder.
    std::error_code failure;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (!failure) {
        std::string server = (self.parent_path() / "kestro-server").string();
        std::vector<char*> arguments{server.data()};
        for (char** a = argv + 2; *a != nullptr; ++a) arguments.push_back(*a);
        arguments.push_back(nullptr);
        execv(server.c_str(), arguments.data());
        err << "kestro: serve cannot start " << server << ": " << std::strerror(errno)
            << " (a build without cpp-httplib has no server)\n";
        return exitUsage;
    }
#endif
    (void)argv;
    err << "kestro: this build has no server\n";
    return exitUsage;
}

}  // namespace kestro::app
