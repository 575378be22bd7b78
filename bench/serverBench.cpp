// The server's speed: one analysis at a time over HTTP (latency), beside the same analysis
// in-process, and 50 concurrent requests (throughput against cores x the single-request rate).
// The server runs in this process on a free loopback port. Usage: kestro_server_bench [ROUNDS]
#include <httplib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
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

    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::printf("server benchmark: %d rounds, %u analysis places (one per core)\n", rounds, cores);
    std::printf("%-32s %12s %12s %12s\n", "example (one request at a time)", "server ms", "cpu ms", "in-process ms");
    double singleRate = 0.0;
    std::string body;
    for (const char* name : {"threeStageExcavation", "anchoredSheetPileLayered", "softClayCyclic"}) {
        const std::string model = readFile(fs::path(KESTRO_EXAMPLES_DIR) / (std::string(name) + ".toml"));
        httplib::Client client("127.0.0.1", server.port());
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        std::vector<double> times;
        std::vector<double> cpu;
        for (int i = 0; i < rounds + 2; ++i) {
            const double cpuStart = processCpuSeconds();
            const auto start = Clock::now();
            const auto res = client.Post("/api/analyses", model, "application/toml");
            const double ms = millisecondsSince(start);
            if (!res || res->status != 200) {
                std::fprintf(stderr, "kestro_server_bench: %s was not analysed\n", name);
                return 1;
            }
            if (i >= 2) {  // the first two warm the caches
                times.push_back(ms);
                cpu.push_back((processCpuSeconds() - cpuStart) * 1e3);
            }
        }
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
        if (singleRate == 0.0) {
            singleRate = 1000.0 / median(times);
            body = model;
        }
    }

    // 50 requests at once, each on its own connection, of the first example.
    std::vector<double> rates;
    for (int round = 0; round < std::max(1, rounds / 4); ++round) {
        const auto start = Clock::now();
        std::vector<std::future<bool>> answers;
        for (int i = 0; i < 50; ++i) {
            answers.push_back(std::async(std::launch::async, [&] {
                httplib::Client client("127.0.0.1", server.port());
                client.set_tcp_nodelay(true);
                const auto res = client.Post("/api/analyses", body, "application/toml");
                return res && res->status == 200;
            }));
        }
        bool all = true;
        for (auto& a : answers) all = a.get() && all;
        if (!all) {
            std::fprintf(stderr, "kestro_server_bench: a concurrent request was not answered\n");
            return 1;
        }
        rates.push_back(50.0 / (millisecondsSince(start) / 1000.0));
    }
    const double rate = median(rates);
    std::printf("50 concurrent requests: %.0f analyses/s; single-request rate %.0f/s; ratio to cores x single "
                "rate %.2f (wanted at least 0.7)\n",
                rate, singleRate, rate / (cores * singleRate));
    server.stop();
    listener.join();
    return 0;
}
