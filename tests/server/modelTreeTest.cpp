// The model file as the JSON tree the page's form edits.
#include "modelTree.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace kestro::server {
namespace {

using nlohmann::json;

TEST(ModelTree, KeepsEveryValueAsWrittenWithItsType) {
    const ServiceResponse answer = modelTree(R"(title = "T"  # a comment
units = "English"
[wall]
increments = 100
incrementLength = "3 in"
excavationDepth = 10.5
[[soil.layers]]
type = 4
top = { phi = 32.0, KPY = 60 }
[[soil.layers]]
type = 3
[[pyCurves]]
points = [[-0.5, 40.0], [0.0, 0.0]]
)");
    ASSERT_EQ(answer.status, 200) << answer.body;
    const json tree = json::parse(answer.body).at("tree");
    EXPECT_EQ(tree.at("title"), "T");
    EXPECT_TRUE(tree.at("wall").at("increments").is_number_integer());
    EXPECT_EQ(tree.at("wall").at("incrementLength"), "3 in");
    EXPECT_EQ(tree.at("wall").at("excavationDepth"), 10.5);
    ASSERT_EQ(tree.at("soil").at("layers").size(), 2u);
    EXPECT_EQ(tree.at("soil").at("layers")[0].at("top").at("phi"), 32.0);
    EXPECT_EQ(tree.at("soil").at("layers")[1].at("type"), 3);
    EXPECT_EQ(tree.at("pyCurves")[0].at("points"), json::parse("[[-0.5, 40.0], [0.0, 0.0]]"));
}

// Fields are not checked here: a bad value reaches the form as it stands, and the model reader
// names it when the model runs.
TEST(ModelTree, LeavesTheFieldsToTheModelReader) {
    const ServiceResponse answer = modelTree("units = \"SI\"\n[wall]\nincrementLength = -0.2\nnoSuchField = \"x\"\n");
    ASSERT_EQ(answer.status, 200) << answer.body;
    const json wall = json::parse(answer.body).at("tree").at("wall");
    EXPECT_EQ(wall.at("incrementLength"), -0.2);
    EXPECT_EQ(wall.at("noSuchField"), "x");
}

TEST(ModelTree, TextThatIsNotTomlAnswers422WithItsLine) {
    const struct {
        const char* name;
        const char* text;
        int line;
    } cases[] = {
        {"an array left open", "units = \"SI\"\n[wall]\nincrements = [1,\n", 3},
        // A character the TOML library must not see: a no-break space after a value.
        {"not ASCII outside quotes", "units = \"SI\"\n[wall]\nincrements = [1\u00a0]\n", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ServiceResponse answer = modelTree(c.text);
        ASSERT_EQ(answer.status, 422) << answer.body;
        const json error = json::parse(answer.body).at("errors").at(0);
        EXPECT_EQ(error.at("path"), "");
        EXPECT_GE(error.at("line").get<int>(), c.line);
        EXPECT_FALSE(error.at("message").get<std::string>().empty());
    }
}

}  // namespace
}  // namespace kestro::server
