/*
 * Feeds the JSON reader texts nested up to, just past and far past its depth limit, and checks
 * which ones parse and how the refusals begin. Brackets inside strings and comments must not count
 * towards the depth. A number too large for a double is refused as well. The last test takes the
 * same limit through a whole scene load and checks that the world keeps what it had.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/json_file.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/prefs/temp_dir.h"
#include "tests/engine/scene/scene_test_types.h"

namespace {

// Repeats the opening text, adds the inside once, then repeats the closing text, so Nested(2, "[",
// "]", "1") gives "[[1]]". A pair such as "{\"children\":[" and "]}" adds two levels per repeat.
std::string Nested(int depth, const std::string& open, const std::string& close,
                   const std::string& inside = "") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inside;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

struct DepthCase {
    const char* name;
    std::string text;
    bool parses;
    std::string error;  // how the message starts when refused
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of DepthCase.
// Printing just the name keeps texts of millions of characters out of the test output.
void PrintTo(const DepthCase& row, std::ostream* out) {
    *out << row.name;
}

class JsonDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(JsonDepth, NestingIsBoundedAndOnlyRealBracketsCount) {
    const DepthCase& row = GetParam();
    engine::Json json;
    std::string error;
    EXPECT_EQ(engine::ParseJsonText(row.text, "deep.json", &json, &error), row.parses) << error;
    if (row.parses) {
        EXPECT_EQ(error, "");
    } else {
        // Only the start is compared, so the parser may add detail after "syntax error". A message
        // shorter than the expected start simply compares unequal, because substr cuts at the end
        // of the string.
        EXPECT_EQ(error.substr(0, row.error.size()), row.error);
    }
}

const std::string kTooDeep =
    "lists and objects nested deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels";
const std::string kBrackets(5000, '[');

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonDepth,
    ::testing::Values(
        DepthCase{"ListsAtTheLimit", Nested(engine::kMaxJsonDepth, "[", "]"), true, ""},
        DepthCase{"ObjectsAtTheLimit",
                  "[" + Nested(engine::kMaxJsonDepth - 1, "{\"a\":", "}", "1") + "]", true, ""},
        DepthCase{"OneLevelTooDeep", Nested(engine::kMaxJsonDepth + 1, "[", "]"), false,
                  "deep.json:1: " + kTooDeep},
        DepthCase{"AMillionLevels", Nested(1'000'000, "{\"children\":[", "]}"), false,
                  "deep.json:1: " + kTooDeep},
        // The line is where the limit is crossed, not where the text ends.
        DepthCase{"ReportsTheLineThatGoesTooDeep",
                  "{\n\"objects\":\n" + Nested(engine::kMaxJsonDepth, "[", "]") + "\n}", false,
                  "deep.json:3: " + kTooDeep},
        DepthCase{"BracketsInStrings", "[\"" + kBrackets + "\", \"\\\"" + kBrackets + "\"]", true,
                  ""},
        DepthCase{"BracketsInComments",
                  "// " + kBrackets + "\n[ /* \"" + kBrackets + " */ 1 ] // " + kBrackets, true,
                  ""},
        // Extra closers do not buy depth: the parser still refuses the text as it stands.
        DepthCase{"ClosersFirst", "]]]" + Nested(engine::kMaxJsonDepth, "[", "]"), false,
                  "deep.json:1: syntax error"}));

// The largest double is about 1.8e308, so 1e309 cannot be held. The valid 1 beside it does not
// save the text.
TEST(JsonNumbers, BeyondADoubleAreRefusedWithTheNumber) {
    engine::Json json;
    std::string error;
    EXPECT_FALSE(engine::ParseJsonText("{\"x\": [1, 1e309]}", "big.json", &json, &error));
    EXPECT_EQ(error, "big.json: number overflow parsing '1e309'");
}

// Building a scene recurses along its children; a file nested a million levels deep used to
// overflow the stack. It is now refused like any unreadable scene.
TEST(DeepScene, IsRefusedAndTheCurrentSceneStays) {
    engine::testing::TempDir assets;
    std::filesystem::create_directory(assets.File("scenes"));
    // Each repeat opens an object and a list, so 200,000 repeats make 400,000 levels, plus two for
    // the outer object and its list.
    engine::testing::WriteBytes(
        assets.File("scenes/Deep.scene.json"),
        "{\"objects\": [" + Nested(200'000, "{\"children\": [", "]}") + "]}");
    // This world uses a temporary folder instead of FixtureOptions, which would otherwise have
    // registered the types.
    scene_test::RegisterTestTypes();
    engine::WorldOptions options;
    options.assetsDir = assets.Path();
    engine::World world(std::move(options));
    engine::InstallSceneModule(world);
    engine::LogCapture log;
    world.CreateObject("Existing");

    EXPECT_FALSE(world.GetScenes().LoadSceneNow("Deep"));
    ASSERT_EQ(world.GetScenes().LastErrors().size(), 1u);
    // The message is the bare reason, without the file and line that ParseJsonText puts in front
    // of it.
    EXPECT_EQ(world.GetScenes().LastErrors().front().message, kTooDeep);
    EXPECT_NE(world.Find("Existing"), nullptr);
    // A count of one shows that no part of the refused scene was left in the world.
    EXPECT_EQ(world.ObjectCount(), 1u);
}

}  // namespace
