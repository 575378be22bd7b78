// kestro-server: the program that kestro serve runs (kestro serve [--port P] [--host ADDRESS] [--open]).
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "httpServer.h"

int main(int argc, char** argv) {
    try {
        std::vector<std::string> arguments{"serve"};
        arguments.insert(arguments.end(), argv + 1, argv + argc);
        return kestro::server::runServeCommand(arguments, std::cout, std::cerr);
    } catch (const std::exception& failure) {
        std::cerr << "kestro: serve: " << failure.what() << '\n';
        return 2;
    }
}
