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
#include <atomic>
#include <cctype>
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

// The places for analyses: `capacity` threads that run the analyses in the order they came, so
// that at most that many run at once and each thread keeps its memory warm from one analysis to
// the next. A request waits for its analysis until its deadline: one that has not started by then
// is dropped (503); one that has started is answered 504 and stops at its next iteration or stage,
// as its cancellation asks, so that its place comes free.
class AnalysisWorkers {
public:
    using Clock = std::chrono::steady_clock;

    explicit AnalysisWorkers(unsigned capacity) {
        for (unsigned i = 0; i < capacity; ++i) threads_.emplace_back([this] { serve(); });
    }
    ~AnalysisWorkers() {
        close();
        for (std::thread& t : threads_) t.join();
    }
    // Cancels the analyses that run and drops those that wait; their requests are answered 503 at
    // once. From any thread.
    void close() {
        std::lock_guard lock(mutex_);
        closing_ = true;
        for (const std::shared_ptr<Job>& job : running_) job->cancellation.cancel();
        for (const std::shared_ptr<Job>& job : queue_) job->done.notify_one();
        for (const std::shared_ptr<Job>& job : running_) job->done.notify_one();
        queued_.notify_all();
    }
    AnalysisWorkers(const AnalysisWorkers&) = delete;
    AnalysisWorkers& operator=(const AnalysisWorkers&) = delete;

    // The work takes the cancellation of its request: the deadline, and the server's stop.
    ServiceResponse run(Clock::time_point deadline, std::function<ServiceResponse(const Cancellation&)> work) {
        auto job = std::make_shared<Job>();
        job->work = std::move(work);
        job->cancellation = Cancellation::withFlag(deadline);
        {
            std::lock_guard lock(mutex_);
            if (closing_) return stopping();
            queue_.push_back(job);
        }
        queued_.notify_one();
        std::unique_lock lock(mutex_);
        if (job->done.wait_until(lock, deadline, [&] { return job->state == Job::State::finished || closing_; }) &&
            job->state == Job::State::finished)
            return std::move(job->response);
        if (closing_) {
            job->state = job->state == Job::State::waiting ? Job::State::dropped : job->state;
            return stopping();
        }
        if (job->state == Job::State::waiting) {
            job->state = Job::State::dropped;
            return errorResponse(503, "the server is busy: no analysis place came free within the time limit");
        }
        return errorResponse(504, "the analysis did not finish within the time limit");
    }

private:
    static ServiceResponse stopping() { return errorResponse(503, "the server is stopping"); }

    struct Job {
        enum class State { waiting, running, finished, dropped };
        std::function<ServiceResponse(const Cancellation&)> work;
        Cancellation cancellation;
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
                running_.push_back(job);
            }
            ServiceResponse response;
            try {
                response = job->work(job->cancellation);
            } catch (const std::exception& failure) {
                response = errorResponse(500, std::string("the analysis failed: ") + failure.what());
            } catch (...) {
                response = errorResponse(500, "the analysis failed");
            }
            job->work = nullptr;  // the copy of the request it holds is freed now, not with the job
#if defined(__GLIBC__)
            // A runaway analysis ended by its deadline may have grown far beyond any answer: its
            // memory goes back to the system rather than staying with the server.
            if (job->cancellation.requested()) malloc_trim(0);
#endif
            {
                std::lock_guard lock(mutex_);
                job->response = std::move(response);
                job->state = Job::State::finished;
                running_.erase(std::find(running_.begin(), running_.end(), job));
            }
            job->done.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::vector<std::shared_ptr<Job>> running_;
    bool closing_ = false;
    std::vector<std::thread> threads_;
};

// The threads of the connections: a thread for each connection up to `most`, kept for the next
// one, so that connections that hold their thread (a slow client, a long analysis) do not keep
// others waiting. Connections beyond `most` wait for a thread.
class ConnectionThreads : public httplib::TaskQueue {
public:
    explicit ConnectionThreads(std::size_t most) : most_(most) {}
    void enqueue(std::function<void()> task) override {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        if (tasks_.size() > idle_ && threads_.size() < most_) threads_.emplace_back([this] { work(); });
        ready_.notify_one();
    }
    // The accept loop has ended: no task comes any more.
    void shutdown() override {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        ready_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

private:
    void work() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                ++idle_;
                ready_.wait(lock, [&] { return closing_ || !tasks_.empty(); });
                --idle_;
                if (tasks_.empty()) return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
    }

    std::size_t most_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool closing_ = false;
};

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The answer to a request refused before its body is read; the connection closes after it, since
// what follows on it cannot be told from a next request.
httplib::Server::HandlerResponse refuse(httplib::Response& res, int status, std::string_view message);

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

httplib::Server::HandlerResponse refuse(httplib::Response& res, int status, std::string_view message) {
    answer(res, errorResponse(status, message));
    res.set_header("Connection", "close");
    return httplib::Server::HandlerResponse::Handled;
}

// The checks of a request before its body is read. A server on a loopback address serves only its
// own page: a page of another site that the user visits must not reach it, neither directly (a
// foreign Origin, or a "simple" request that a browser sends without asking) nor by a name that
// resolves to the loopback address (DNS rebinding, seen in the Host header).
httplib::Server::HandlerResponse checkRequest(const httplib::Request& req, httplib::Response& res,
                                              const ServerOptions& options, int port) {
    // Framing: a body is delimited by one length or by chunks, never both, nor by two lengths.
    const auto lengths = req.headers.count("Content-Length");
    const auto encodings = req.headers.count("Transfer-Encoding");
    if (lengths > 1 || encodings > 1 || (lengths > 0 && encodings > 0))
        return refuse(res, 400, "the request states its length more than once");
    if (encodings == 1 && lowerCase(req.get_header_value("Transfer-Encoding")) != "chunked")
        return refuse(res, 400, "the request's transfer encoding is not chunked");
    if (lengths == 1) {
        const std::string text = req.get_header_value("Content-Length");
        char* end = nullptr;
        const unsigned long long length = std::strtoull(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || text.find_first_not_of("0123456789") != std::string::npos)
            return refuse(res, 400, "the request's length is not a number");
        if (length > options.bodyLimit) return refuse(res, 413, "the request body is larger than the limit of 1 MB");
    }
    if (isLoopback(options.host)) {
        const std::string host = lowerCase(req.get_header_value("Host"));
        const std::string suffix = ":" + std::to_string(port);
        const std::string shown = options.host.find(':') != std::string::npos ? "[" + options.host + "]" : options.host;
        if (host != shown + suffix && host != "localhost" + suffix)
            return refuse(res, 421, "this server answers only to " + shown + suffix + " and localhost" + suffix);
    }
    if (req.method == "POST") {
        const std::string origin = lowerCase(req.get_header_value("Origin"));
        if (req.has_header("Origin") && origin != "http://" + lowerCase(req.get_header_value("Host")))
            return refuse(res, 403, "requests from another site's page are refused");
        if (bodyKindOf(req.get_header_value("Content-Type")) == BodyKind::unknown)
            return refuse(res, 415,
                          "the body must be a model file (application/toml) or a deck (text/x-kestro-deck)");
    }
    if (req.method == "OPTIONS") return refuse(res, 403, "requests from another site's page are refused");
    return httplib::Server::HandlerResponse::Unhandled;
}

}  // namespace

struct Server::State {
    ServerOptions options;
    // Threads for connections at once; connections beyond them wait for one.
    static constexpr std::size_t connectionThreads = 512;
    httplib::Server http;
    std::unique_ptr<AnalysisWorkers> workers;
    int port = 0;
    int listeningSocket = -1;

    ServiceResponse analysis(const std::string& body, const std::string& contentType) {
        const auto deadline = std::chrono::steady_clock::now() + options.timeLimit;
        return workers->run(deadline, [body, contentType, clock = options.clock,
                                       limits = options.limits](const Cancellation& cancellation) {
            return analyse(body, contentType, clock, cancellation, limits);
        });
    }

    // The analysis and its printed report, on one analysis place.
    ServiceResponse printedAnalysis(const std::string& body, const std::string& contentType) {
        const auto deadline = std::chrono::steady_clock::now() + options.timeLimit;
        return workers->run(
            deadline, [body, contentType, clock = options.clock, limits = options.limits](const Cancellation& cancellation) {
                return analysePdf(body, contentType, clock, cancellation, limits);
            });
    }

    // A POST whose body is read here and counted as it arrives, with a length or in chunks: a body
    // past the limit is refused once the limit is passed, without reading the rest.
    void post(const std::string& pattern, std::function<ServiceResponse(const std::string&, const std::string&)> handle) {
        http.Post(pattern, [this, handle = std::move(handle)](const httplib::Request& req, httplib::Response& res,
                                                              const httplib::ContentReader& reader) {
            std::string body;
            bool tooLarge = false;
            reader([&](const char* data, std::size_t length) {
                if (length > options.bodyLimit - body.size()) {
                    tooLarge = true;
                    return false;
                }
                body.append(data, length);
                return true;
            });
            if (tooLarge) {
                refuse(res, 413, "the request body is larger than the limit of 1 MB");
                return;
            }
            answer(res, handle(body, req.get_header_value("Content-Type")));
        });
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
        http.set_read_timeout(5, 0);
        http.set_write_timeout(30, 0);
        http.set_keep_alive_max_count(100);
        http.set_keep_alive_timeout(2);
        // Requests wait for an analysis place, not for a thread: a thread for each connection.
        http.new_task_queue = [] { return new ConnectionThreads(connectionThreads); };
        http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            return checkRequest(req, res, options, port);
        });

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
        post("/api/analyses", [this](const std::string& body, const std::string& type) { return analysis(body, type); });
        post("/api/pdf", [this](const std::string& body, const std::string& type) { return printedAnalysis(body, type); });
        http.Get("/api/examples", [](const httplib::Request&, httplib::Response& res) { answer(res, listExamples()); });
        http.Get(R"(/api/examples/([A-Za-z0-9_.-]+))", [](const httplib::Request& req, httplib::Response& res) {
            answer(res, example(req.matches[1].str()));
        });
        http.Get("/api/schema", [](const httplib::Request&, httplib::Response& res) { answer(res, modelSchema()); });
        post("/api/convert", [](const std::string& body, const std::string& type) { return convert(body, type); });
        post("/api/model/tree", [](const std::string& body, const std::string& type) {
            if (bodyKindOf(type) != BodyKind::model) return errorResponse(415, "the body must be a model file (application/toml)");
            return modelTree(body);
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
    state_->workers = std::make_unique<AnalysisWorkers>(options.analysesAtOnce);
    state_->options = std::move(options);
    state_->route();
}

Server::~Server() {
    stop();
    state_->workers.reset();  // a cancelled analysis ends, at its next iteration, before the server does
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

void Server::stop() {
    // The analyses end first, so that the requests that wait for them are answered at once.
    state_->workers->close();
    state_->http.stop();
}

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
    std::atomic<bool> ended{false};
    std::thread waiter([&server, &ended, &out, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        if (ended) return;  // listen() has ended and woke this thread
        server.stop();
        // The analyses are cancelled and answered at once; a client still sending its request may
        // hold its thread for the read timeout at every byte. The server does not wait for it.
        for (int i = 0; i < 30 && !ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (ended) return;
        out << "kestro: server stopped" << std::endl;
        std::_Exit(0);
    });
    server.listen();
    ended = true;
    // listen() also ends when the socket fails: wake the waiter so that it can be joined.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    out << "kestro: server stopped" << std::endl;
    return 0;
}

}  // namespace kestro::server
