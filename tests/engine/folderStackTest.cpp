// The source folders form a one-way stack: read from the #include lines of src/, no folder
// reaches itself again through the folders it includes, and the model includes no other folder.
// Below the writers no folder writes text: the records and the steps that compute hold no stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kestro {
namespace {

namespace fs = std::filesystem;

// Folder -> folder it includes -> the first include line that does it ("wall/solveProblem.cpp:9").
using FolderGraph = std::map<std::string, std::map<std::string, std::string>>;

// The folders of src/ and what each includes: "kestro/..." counts as the public headers' folder.
FolderGraph readFolderGraph(const fs::path& sourceRoot) {
    FolderGraph graph;
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(sourceRoot)) {
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    }
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        const fs::path relative = fs::relative(entry.path(), sourceRoot);
        const std::string from = relative.begin()->string();
        graph[from];
        std::ifstream in(entry.path());
        int lineNumber = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNumber;
            const std::string directive = "#include \"";
            const auto at = line.find(directive);
            if (at == std::string::npos || line.find_first_not_of(' ') != at) continue;
            const std::string target = line.substr(at + directive.size());
            const auto slash = target.find('/');
            if (slash == std::string::npos) continue;
            const std::string to = target.substr(0, slash);
            if (to == from || (to != "kestro" && !folders.contains(to))) continue;
            graph[from].try_emplace(to, relative.generic_string() + ":" + std::to_string(lineNumber));
        }
    }
    return graph;
}

// A cycle of folders, first folder repeated at the end, each step with the include that makes it;
// nothing when the graph has none.
std::optional<std::string> findCycle(const FolderGraph& graph) {
    enum class Mark { unvisited, onPath, done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::optional<std::string> cycle;
    auto visit = [&](auto& self, const std::string& folder) -> void {
        marks[folder] = Mark::onPath;
        path.push_back(folder);
        const auto edges = graph.find(folder);
        if (edges != graph.end()) {
            for (const auto& [to, where] : edges->second) {
                if (cycle) break;
                if (marks[to] == Mark::onPath) {
                    std::string text;
                    auto start = std::find(path.begin(), path.end(), to);
                    for (auto step = start; step != path.end(); ++step) {
                        const std::string& next = step + 1 != path.end() ? *(step + 1) : to;
                        text += *step + " -> " + next + " (" + graph.at(*step).at(next) + ")\n";
                    }
                    cycle = text;
                } else if (marks[to] == Mark::unvisited) {
                    self(self, to);
                }
            }
        }
        path.pop_back();
        marks[folder] = Mark::done;
    };
    for (const auto& [folder, edges] : graph) {
        if (!cycle && marks[folder] == Mark::unvisited) visit(visit, folder);
    }
    return cycle;
}

TEST(FolderStack, CycleFinderNamesEveryStepOfACycle) {
    const FolderGraph graph = {{"model", {}},
                               {"input", {{"model", "input/a.h:3"}}},
                               {"wall", {{"input", "wall/b.cpp:5"}, {"output", "wall/c.cpp:7"}}},
                               {"output", {{"wall", "output/d.h:9"}}}};
    EXPECT_EQ(findCycle(graph), "output -> wall (output/d.h:9)\nwall -> output (wall/c.cpp:7)\n");
    FolderGraph oneWay = graph;
    oneWay["output"].clear();
    EXPECT_EQ(findCycle(oneWay), std::nullopt);
}

TEST(FolderStack, SourceFoldersIncludeEachOtherOneWayOnly) {
    const fs::path sourceRoot = fs::path(KESTRO_TEST_DATA_DIR).parent_path() / "src";
    const FolderGraph graph = readFolderGraph(sourceRoot);
    ASSERT_TRUE(graph.contains("model") && graph.contains("engine")) << "no sources under " << sourceRoot;
    const std::optional<std::string> cycle = findCycle(graph);
    EXPECT_FALSE(cycle) << "the folders include each other in a cycle:\n" << cycle.value_or("");
    // The problem records stand at the bottom: they include no other folder of src/.
    for (const auto& [to, where] : graph.at("model")) {
        EXPECT_EQ(to, "kestro") << "model includes " << to << " (" << where << ")";
    }
}

// The folders that read and compute return values; the report, plot file, log, console and scratch
// files are written above them. A line that names a stream or a text writer is shown with its place.
TEST(FolderStack, NoStreamBelowTheWriters) {
    const fs::path sourceRoot = fs::path(KESTRO_TEST_DATA_DIR).parent_path() / "src";
    const std::vector<std::string> computing = {"model", "input", "pressure", "pycurves", "wall"};
    const std::vector<std::string> writing = {"std::ostream",          "std::cout",
                                              "std::cerr",             "<ostream>",
                                              "<iostream>",            "<fstream>",
                                              "ProblemContext",        "report/lineWriter.h",
                                              "report/listWriter.h",   "report/pieceWriters.h",
                                              "report/reportHeader.h", "report/problemLine.h"};
    int files = 0;
    for (const std::string& folder : computing) {
        ASSERT_TRUE(fs::is_directory(sourceRoot / folder)) << "no folder " << (sourceRoot / folder);
        for (const auto& entry : fs::recursive_directory_iterator(sourceRoot / folder)) {
            if (!entry.is_regular_file()) continue;
            ++files;
            std::ifstream in(entry.path());
            int lineNumber = 0;
            for (std::string line; std::getline(in, line);) {
                ++lineNumber;
                for (const std::string& word : writing) {
                    EXPECT_EQ(line.find(word), std::string::npos)
                        << fs::relative(entry.path(), sourceRoot).generic_string() << ":" << lineNumber
                        << " names " << word << ": " << line;
                }
            }
        }
    }
    EXPECT_GT(files, 50);
}

}  // namespace
}  // namespace kestro
