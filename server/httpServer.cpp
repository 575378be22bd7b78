// kestro serve: the page and the JSON API over HTTP.
#include "httpServer.h"

#include <pthread.h>
#include <signal.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <ostream>
#include <thread>

#include <httplib.h>

#include "analysisService.h"
#include "embeddedFiles.h"
#include "modelTree.h"

namespace kestro::server {
namespace {

// The places for prints: at most `capacity` at once, the others wait in turn.
class Places {
public:
    explicit Places(unsigned capacity) : free_(capacity) {}
    bool take(std::chrono::steady_clock::time_point deadline) {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_until(lock, deadline, [&] { return free_ > 0; })) return false;
        --free_;
        return true;
    }
    void give() {
        {
            std::lock_guard lock(mutex_);
            ++free_;
        }
        changed_.notify_one();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    unsigned free_;
};

// The places for analyses: `capacity` threads that run the analyses in the order they came, so
// that at most that many run at once and each thread keeps its memory warm from one analysis to
// the next. A request waits for its analysis until its deadline: one that has not started by then
// is dropped (503), one that has started runs to its end on its thread (504), since an analysis
// cannot be cut short.
class AnalysisWorkers {
public:
    using Clock = std::chrono::steady_clock;

    explicit AnalysisWorkers(unsigned capacity) {
        for (unsigned i = 0; i < capacity; ++i) threads_.emplace_back([this] { serve(); });
    }
    // Waits for the analyses that run; those still waiting are dropped.
    ~AnalysisWorkers() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        queued_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    AnalysisWorkers(const AnalysisWorkers&) = delete;
    AnalysisWorkers& operator=(const AnalysisWorkers&) = delete;

    ServiceResponse run(Clock::time_point deadline, std::function<ServiceResponse()> work) {
        auto job = std::make_shared<Job>();
        job->work = std::move(work);
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(job);
        }
        queued_.notify_one();
        std::unique_lock lock(mutex_);
        if (job->done.wait_until(lock, deadline, [&] { return job->state == Job::State::finished; }))
            return std::move(job->response);
        if (job->state == Job::State::waiting) {
            job->state = Job::State::dropped;
            return errorResponse(503, "the server is busy: no analysis place came free within the time limit");
        }
        return errorResponse(504, "the analysis did not finish within the time limit");
    }

private:
    struct Job {
        enum class State { waiting, running, finished, dropped };
        std::function<ServiceResponse()> work;
        State state = State::waiting;
        ServiceResponse response;
        std::condition_variable done;  // with the workers' mutex: the request waits on its own job
    };

    void serve() {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(mutex_);
                queued_.wait(lock, [&] { return closing_ || !queue_.empty(); });
                if (closing_) return;
                job = std::move(queue_.front());
                queue_.pop_front();
                if (job->state == Job::State::dropped) continue;
                job->state = Job::State::running;
            }
            ServiceResponse response;
            try {
                response = job->work();
            } catch (const std::exception& failure) {
                response = errorResponse(500, std::string("the analysis failed: ") + failure.what());
            } catch (...) {
                response = errorResponse(500, "the analysis failed");
            }
            job->work = nullptr;  // the copy of the request it holds is freed now, not with the job
            {
                std::lock_guard lock(mutex_);
                job->response = std::move(response);
                job->state = Job::State::finished;
            }
            job->done.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool closing_ = false;
    std::vector<std::thread> threads_;
};

void answer(httplib::Response& res, ServiceResponse&& response) {
    res.status = response.status;
    if (!response.fileName.empty())
        res.set_header("Content-Disposition", "attachment; filename=\"" + response.fileName + "\"");
    // set_content without the copy: an answer with the results page runs to some hundred kB.
    res.body = std::move(response.body);
    res.headers.erase("Content-Type");
    // A JSON answer goes out as it is. The HTTP library compresses "application/json" for a browser
    // with Brotli at its slowest quality: 0.7 s for the 600 kB answer of an example, seventy times its
    // analysis, to save bytes that cost nothing on the loopback. It compresses text/* types and a few
    // named ones, not a type with its charset.
    res.set_header("Content-Type",
                   response.contentType == "application/json" ? "application/json; charset=utf-8" : response.contentType);
}

const char* contentTypeOfPageFile(std::string_view name) {
    if (name.ends_with(".html")) return "text/html; charset=utf-8";
    if (name.ends_with(".js")) return "text/javascript; charset=utf-8";
    if (name.ends_with(".css")) return "text/css; charset=utf-8";
    if (name.ends_with(".svg")) return "image/svg+xml";
    return "application/octet-stream";
}

bool isLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

}  // namespace

struct Server::State {
    ServerOptions options;
    httplib::Server http;
    std::unique_ptr<Places> prints;  // Chromium is heavy: few prints at once
    std::unique_ptr<AnalysisWorkers> workers;
    int port = 0;
    int listeningSocket = -1;

    ServiceResponse analysis(const std::string& body, const std::string& contentType) {
        const auto deadline = std::chrono::steady_clock::now() + options.timeLimit;
        return workers->run(deadline, [body, contentType, clock = options.clock] { return analyse(body, contentType, clock); });
    }

    // The analysis, then its page printed by Chromium on a print place, all within the time limit.
    // The print runs on the request's thread: Chromium stops at the deadline.
    ServiceResponse printedAnalysis(const std::string& body, const std::string& contentType) {
        const auto deadline = std::chrono::steady_clock::now() + options.timeLimit;
        ServiceResponse page = workers->run(
            deadline, [body, contentType, clock = options.clock] { return analysePage(body, contentType, clock); });
        if (page.status != 200) return page;
        if (!prints->take(deadline))
            return errorResponse(503, "the server is busy: no place to print came free within the time limit");
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        ServiceResponse printed = left.count() > 0
                                      ? printedReport(page.body, left)
                                      : errorResponse(504, "the report was not printed within the time limit");
        prints->give();
        return printed;
    }

    void route() {
        // The library listens with a queue of 5 connections: a burst of requests beyond it is reset.
        // Its socket is kept here so that bind() can lengthen the queue.
        // The accepted connections inherit TCP_NODELAY: an answer written in pieces goes out at
        // once instead of waiting for the client's delayed acknowledgement.
        http.set_socket_options([this](int socket) {
            httplib::default_socket_options(socket);
            const int yes = 1;
            ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            listeningSocket = socket;
        });
        http.set_payload_max_length(options.bodyLimit);
        http.set_read_timeout(30, 0);
        http.set_write_timeout(30, 0);
        http.set_keep_alive_max_count(100);
        // Requests wait for an analysis place, not for a thread: enough threads for a queue.
        const unsigned threads = std::max(8u, 4 * std::max(1u, options.analysesAtOnce));
        http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
        http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            answer(res, errorResponse(500, "the request failed inside the server"));
        });
        http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
            if (res.body.empty()) {
                const char* what = res.status == 413 ? "the request body is larger than the limit of 1 MB"
                                   : res.status == 404 ? "no such page"
                                                       : "the request was refused";
                answer(res, errorResponse(res.status, what));
            }
        });
        http.Post("/api/analyses", [this](const httplib::Request& req, httplib::Response& res) {
            answer(res, analysis(req.body, req.get_header_value("Content-Type")));
        });
        http.Post("/api/pdf", [this](const httplib::Request& req, httplib::Response& res) {
            answer(res, printedAnalysis(req.body, req.get_header_value("Content-Type")));
        });
        http.Get("/api/examples", [](const httplib::Request&, httplib::Response& res) { answer(res, listExamples()); });
        http.Get(R"(/api/examples/([A-Za-z0-9_.-]+))", [](const httplib::Request& req, httplib::Response& res) {
            answer(res, example(req.matches[1].str()));
        });
        http.Get("/api/schema", [](const httplib::Request&, httplib::Response& res) { answer(res, modelSchema()); });
        http.Post("/api/convert", [](const httplib::Request& req, httplib::Response& res) {
            answer(res, convert(req.body, req.get_header_value("Content-Type")));
        });
        http.Post("/api/model/tree", [](const httplib::Request& req, httplib::Response& res) {
            answer(res, modelTree(req.body));
        });
        http.Get(R"(/([A-Za-z0-9_.-]*))", [](const httplib::Request& req, httplib::Response& res) {
            std::string name = req.matches[1].str();
            if (name.empty()) name = "index.html";
            for (const EmbeddedFile& file : pageFiles()) {
                if (file.name == name) {
                    res.set_content(std::string(file.content), contentTypeOfPageFile(file.name));
                    res.set_header("Cache-Control", "no-cache");
                    return;
                }
            }
            answer(res, errorResponse(404, "no such page"));
        });
    }
};

Server::Server(ServerOptions options) : state_(std::make_unique<State>()) {
#if defined(__GLIBC__)
    // An answer takes some MB of memory for a moment. By default the C library hands such memory
    // back to the system when it is freed and every next answer faults it in again, page by page,
    // on all the analysis threads at once. The server keeps it instead: blocks up to 32 MB come
    // from the arenas, and an arena keeps up to 64 MB of free memory.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    if (options.analysesAtOnce == 0) options.analysesAtOnce = std::max(1u, std::thread::hardware_concurrency());
    state_->prints = std::make_unique<Places>(std::max(1u, options.printsAtOnce));
    state_->workers = std::make_unique<AnalysisWorkers>(options.analysesAtOnce);
    state_->options = std::move(options);
    state_->route();
}

Server::~Server() {
    stop();
    state_->workers.reset();  // an analysis that outlived its request ends before the server does
}

bool Server::bind(std::string& error) {
    bool bound = false;
    if (state_->options.port == 0) {
        state_->port = state_->http.bind_to_any_port(state_->options.host.c_str());
        bound = state_->port > 0;
    } else if (state_->http.bind_to_port(state_->options.host.c_str(), state_->options.port)) {
        state_->port = state_->options.port;
        bound = true;
    }
    if (bound) {
        if (state_->listeningSocket >= 0) ::listen(state_->listeningSocket, SOMAXCONN);
        return true;
    }
    error = "cannot listen on " + state_->options.host + " port " + std::to_string(state_->options.port);
    return false;
}

int Server::port() const { return state_->port; }

void Server::listen() { state_->http.listen_after_bind(); }

bool Server::running() const { return state_->http.is_running(); }

void Server::stop() { state_->http.stop(); }

int runServeCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    ServerOptions options;
    bool open = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--open") {
            open = true;
        } else if ((a == "--port" || a == "--host") && i + 1 < arguments.size()) {
            const std::string& value = arguments[++i];
            if (a == "--host") {
                options.host = value;
                continue;
            }
            char* end = nullptr;
            const long port = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || port < 0 || port > 65535) {
                err << "kestro: serve: the port must be a number from 0 to 65535, not '" << value << "'\n";
                return 64;
            }
            options.port = static_cast<int>(port);
        } else {
            err << "kestro: serve takes [--port P] [--host ADDRESS] [--open], not '" << a << "'\n"
                << "try 'kestro --help'\n";
            return 64;
        }
    }
    // Ctrl-C and a termination request stop the server on a thread that waits for them: block
    // them here, before any thread starts, so that every thread inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    Server server(options);
    std::string error;
    if (!server.bind(error)) {
        err << "kestro: serve: " << error << '\n';
        return 2;
    }
    if (!isLoopback(options.host))
        err << "kestro: warning: listening on " << options.host
            << ": anyone who can reach this address on the network can run analyses\n";
    const std::string shownHost = options.host.find(':') != std::string::npos ? "[" + options.host + "]" : options.host;
    const std::string url = "http://" + shownHost + ":" + std::to_string(server.port()) + "/";
    out << "kestro: serving on " << url << " (Ctrl-C stops)" << std::endl;
    if (open) {
        // The URL is ours (host and port checked above), passed as one argument without a shell.
        const pid_t child = fork();
        if (child == 0) {
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    std::thread waiter([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    server.listen();
    // listen() also ends when the socket fails: wake the waiter so that it can be joined.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    out << "kestro: server stopped" << std::endl;
    return 0;
}

}  // namespace kestro::server
