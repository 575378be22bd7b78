// The server's speed: one analysis at a time over HTTP (latency), beside the same analysis
// in-process, and 50 concurrent requests (throughput against cores x the single-request rate).
// The server runs in this process on a free loopback port. Usage: kestro_server_bench [ROUNDS]
//
// Every request is made the same way in both measurements: a connection of its own, the answer
// read and counted but not kept or parsed, so that the clients, which share the cores with the
// server, do as little work as a client can. Each round measures the single-request rate and then
// the 50 concurrent requests, so that each ratio pairs two figures taken under the same load.
#include <httplib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "httpServer.h"
#include "input/deckDocument.h"
#include "input/modelFile.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int concurrentRequests = 50;
constexpr int singleRequestsPerRound = 12;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    double one = 0.0;
    double five = 0.0;
    in >> one >> five;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f (1 min), %.1f (5 min)", one, five);
    return in ? text : "unknown";
}

// The cores this process gets at the moment: `cores` threads that only count, for 300 ms, their CPU
// time over the wall time. On a machine shared with other work it is less than the cores there
// are, and it caps what the 50 concurrent requests can reach.
double coresAvailable(unsigned cores) {
    const double cpuStart = processCpuSeconds();
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < cores; ++i) {
        threads.emplace_back([start] {
            volatile double sink = 0.0;
            while (Clock::now() - start < std::chrono::milliseconds(300)) {
                for (int k = 0; k < 1000; ++k) sink = sink + k;
            }
        });
    }
    for (std::thread& t : threads) t.join();
    return (processCpuSeconds() - cpuStart) / (millisecondsSince(start) / 1000.0);
}

// One analysis on a connection of its own; true when it is answered 200. The answer's bytes are
// counted as they arrive and dropped.
bool postOnce(int port, const std::string& model) {
    httplib::Client client("127.0.0.1", port);
    client.set_tcp_nodelay(true);
    client.set_read_timeout(120, 0);
    httplib::Request request;
    request.method = "POST";
    request.path = "/api/analyses";
    request.headers = {{"Content-Type", "application/toml"}};
    request.body = model;
    std::size_t bytes = 0;
    request.content_receiver = [&bytes](const char*, std::size_t length, std::uint64_t, std::uint64_t) {
        bytes += length;
        return true;
    };
    const auto res = client.send(request);
    return res && res->status == 200 && bytes > 0;
}

// The 50 clients wait on their threads, connection not yet made, until all are released at once.
class ConcurrentClients {
public:
    ConcurrentClients(int port, const std::string& model) {
        for (int i = 0; i < concurrentRequests; ++i) {
            threads_.emplace_back([this, port, &model] {
                int seen = 0;
                for (;;) {
                    {
                        std::unique_lock lock(mutex_);
                        go_.wait(lock, [&] { return round_ > seen || closing_; });
                        if (closing_) return;
                        seen = round_;
                    }
                    const bool answered = postOnce(port, model);
                    std::lock_guard lock(mutex_);
                    failed_ = failed_ || !answered;
                    if (++done_ == concurrentRequests) finished_.notify_all();
                }
            });
        }
    }
    ~ConcurrentClients() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        go_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    // Releases the 50 requests and waits for their answers; the wall time in ms, or a negative
    // value when one was not answered.
    double round() {
        std::unique_lock lock(mutex_);
        done_ = 0;
        ++round_;
        const auto start = Clock::now();
        go_.notify_all();
        finished_.wait(lock, [&] { return done_ == concurrentRequests; });
        const double ms = millisecondsSince(start);
        return failed_ ? -1.0 : ms;
    }

private:
    std::mutex mutex_;
    std::condition_variable go_;
    std::condition_variable finished_;
    int round_ = 0;
    int done_ = 0;
    bool failed_ = false;
    bool closing_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    kestro::server::Server server(kestro::server::ServerOptions{.port = 0});
    std::string error;
    if (!server.bind(error)) {
        std::fprintf(stderr, "kestro_server_bench: %s\n", error.c_str());
        return 1;
    }
    std::thread listener([&] { server.listen(); });
    while (!server.running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int port = server.port();
    int status = 0;
    auto fail = [&](const std::string& what) {
        std::fprintf(stderr, "kestro_server_bench: %s\n", what.c_str());
        status = 1;
    };

    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::printf("server benchmark: %d rounds, %u analysis places (one per core); load average %s\n", rounds, cores,
                loadAverage().c_str());
    std::printf("%-32s %12s %12s %12s\n", "example (one request at a time)", "server ms", "cpu ms", "in-process ms");
    std::string body;
    for (const char* name : {"threeStageExcavation", "anchoredSheetPileLayered", "softClayCyclic"}) {
        const std::string model = readFile(fs::path(KESTRO_EXAMPLES_DIR) / (std::string(name) + ".toml"));
        if (body.empty()) body = model;
        std::vector<double> times;
        std::vector<double> cpu;
        for (int i = 0; i < rounds + 2 && status == 0; ++i) {
            const double cpuStart = processCpuSeconds();
            const auto start = Clock::now();
            if (!postOnce(port, model)) fail(std::string(name) + " was not analysed");
            const double ms = millisecondsSince(start);
            if (i >= 2) {  // the first two warm the caches
                times.push_back(ms);
                cpu.push_back((processCpuSeconds() - cpuStart) * 1e3);
            }
        }
        if (status != 0) break;
        // The same analysis on an engine in this process, without HTTP, JSON and the page.
        const std::string deck = kestro::input::writeDeck(kestro::input::readModel(model, "model.toml").run);
        std::vector<double> direct;
        for (int i = 0; i < rounds; ++i) {
            const auto start = Clock::now();
            kestro::Engine engine;
            (void)engine.run(deck, kestro::RunOptions{.keepReport = true, .keepPlotFile = true});
            direct.push_back(millisecondsSince(start));
        }
        std::printf("%-32s %12.2f %12.2f %12.2f\n", name, median(times), median(cpu), median(direct));
    }

    // Throughput, in pairs: the single-request rate of the first example (median of a dozen
    // requests one after another), then 50 requests of it released at once.
    if (status == 0) {
        const double available = coresAvailable(cores);
        ConcurrentClients clients(port, body);
        std::vector<double> ratios;
        std::vector<double> singleCpu;
        std::vector<double> concurrentCpu;
        std::vector<double> busyCores;  // the process's CPU time over the wall time of the 50
        double bestRate = 0.0;
        double bestSingle = 0.0;
        for (int round = 0; round < std::max(1, rounds / 4) && status == 0; ++round) {
            std::vector<double> times;
            double cpuStart = processCpuSeconds();
            for (int i = 0; i < singleRequestsPerRound && status == 0; ++i) {
                const auto start = Clock::now();
                if (!postOnce(port, body)) fail("a single request was not answered");
                times.push_back(millisecondsSince(start));
            }
            singleCpu.push_back((processCpuSeconds() - cpuStart) * 1e3 / singleRequestsPerRound);
            if (status != 0) break;
            const double singleRate = 1000.0 / median(times);
            cpuStart = processCpuSeconds();
            const double ms = clients.round();
            concurrentCpu.push_back((processCpuSeconds() - cpuStart) * 1e3 / concurrentRequests);
            busyCores.push_back(concurrentCpu.back() * concurrentRequests / ms);
            if (ms < 0.0) {
                fail("a concurrent request was not answered");
                break;
            }
            const double rate = concurrentRequests / (ms / 1000.0);
            ratios.push_back(rate / (cores * singleRate));
            if (ratios.back() >= *std::max_element(ratios.begin(), ratios.end())) {
                bestRate = rate;
                bestSingle = singleRate;
            }
        }
        if (status == 0) {
            std::printf("CPU per request, clients included: %.2f ms one at a time, %.2f ms 50 at once; "
                        "%.1f cores busy during the 50 (medians)\n",
                        median(singleCpu), median(concurrentCpu), median(busyCores));
            std::printf("50 concurrent requests: ratio to cores x single-request rate %.2f median, %.2f best "
                        "(%.0f analyses/s against %.0f/s single) over %zu paired rounds; wanted at least 0.7\n",
                        median(ratios), *std::max_element(ratios.begin(), ratios.end()), bestRate, bestSingle,
                        ratios.size());
            std::printf("cores this process got when it asked for all %u (before the rounds, 300 ms): %.1f; "
                        "load average at the end %s\n",
                        cores, available, loadAverage().c_str());
        }
    }
    server.stop();
    listener.join();
    return status;
}
