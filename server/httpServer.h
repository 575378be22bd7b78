// kestro serve: the page and the JSON API over HTTP, analyses run in-process on engine objects.
#pragma once

#include <chrono>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "analysisService.h"
#include "kestro/engine.h"

namespace kestro::server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8080;                          // 0: any free port (see Server::port)
    unsigned analysesAtOnce = 0;              // 0: one per core; further analyses wait for a place
    std::chrono::milliseconds timeLimit{60'000};  // for one analysis, waiting for its place and printing included
    std::size_t bodyLimit = 1 << 20;          // larger bodies are refused with 413
    RequestLimits limits;                     // larger analyses are refused with 422
    Clock clock = systemLocalTime;            // date and time for the report header
};

class Server {
public:
    explicit Server(ServerOptions options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds the address; false, with the reason in `error`, when it cannot.
    bool bind(std::string& error);
    // The port bound.
    int port() const;
    // Answers requests until stop(); returns then.
    void listen();
    // True once listen() answers requests.
    bool running() const;
    // Ends listen(): from any thread.
    void stop();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// kestro serve [--port P] [--host ADDRESS] [--open]: serves until Ctrl-C; returns the exit status.
int runServeCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace kestro::server
