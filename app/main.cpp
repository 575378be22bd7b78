// kestro: analyses retaining wall problems from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "analysisJob.h"
#include "commandLine.h"
#include "interruptCleanup.h"
#include "serveCommand.h"
#include "studyCommand.h"
#include "verify.h"

// Every argument after the program name goes into `arguments`; the commands "study" and "serve"
// are recognised by the first word alone and parse the rest themselves, before parseCommandLine
// sees it.
int main(int argc, char** argv) {
    using namespace kestro::app;
    // Installed first, so an interrupt during any command below removes the temporary outputs
    // registered up to that moment.
    removeTemporaryFilesOnInterrupt();
    try {
        std::vector<std::string> arguments(argv + 1, argv + argc);
        if (!arguments.empty() && arguments.front() == "study") return runStudyCommand(arguments, std::cerr);
        // The server command gets the raw argv rather than the copied arguments.
        if (!arguments.empty() && arguments.front() == "serve") return runServerProgram(argv, std::cerr);
        std::string error;
        const auto command = parseCommandLine(arguments, error);
        if (!command) {
            std::cerr << "kestro: " << error << "\n" << "try 'kestro --help'\n";
            return exitUsage;
        }
        // Verification takes the folder given after "verify", or the default folder when none was
        // given.
        if (command->verify) {
            const auto directory = command->verificationDirectory.empty()
                                       ? defaultVerificationDirectory()
                                       : std::filesystem::path(command->verificationDirectory);
            return runVerification(directory, std::cout, std::cerr);
        }
        return runCommandLine(*command, std::cout, std::cerr);
    } catch (const std::exception& failure) {
        std::cerr << "kestro: " << failure.what() << '\n';
        return exitStopped;
    }
}
