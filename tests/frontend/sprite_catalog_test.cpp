/*
 * Checks the catalogue that gives the border widths of a sprite by its asset path, read from a
 * JSON list. One test loads the list in the source tree, and the others parse damaged text or look
 * for a file that is not there. Bad input is expected to leave a usable catalogue holding whatever
 * could be read.
 */
#include "frontend/sprite_catalog.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace frontend {
namespace {

TEST(SpriteCatalogTest, ReadsTheRealSpriteListByAssetPath) {
    const SpriteCatalog catalog = SpriteCatalog::Load(DUNMARROW_SOURCE_DIR "/assets");
    // A lower bound, so sprites can be added to the list without a change here.
    EXPECT_GT(catalog.Size(), 10u);
    EXPECT_EQ(catalog.BorderOf("ui/button.png"), (SpriteBorder{22, 22, 22, 22}));
    EXPECT_EQ(catalog.BorderOf("ui/tab.png"), (SpriteBorder{18, 18, 18, 4}));
    EXPECT_FALSE(catalog.BorderOf("ui/icon_play.png").Any());
    // An unknown path gives a border of zeros, so callers need no separate check for it.
    EXPECT_FALSE(catalog.BorderOf("ui/no_such.png").Any());
}

struct BadList {
    const char* name;
    const char* text;
    const char* warning;
    // How many entries survive the damage.
    size_t kept;
};

class SpriteCatalogBadTest : public ::testing::TestWithParam<BadList> {};

TEST_P(SpriteCatalogBadTest, WarnsAndKeepsWhatItCan) {
    engine::LogCapture log;
    const SpriteCatalog catalog = SpriteCatalog::Parse(GetParam().text, "sprites.json");
    EXPECT_EQ(catalog.Size(), GetParam().kept);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, GetParam().warning)) << log.Lines().size();
}

// In the last case "a" is dropped for want of a file, while "b" stays in spite of its bad border
// values, which leaves 1.
INSTANTIATE_TEST_SUITE_P(
    Damaged, SpriteCatalogBadTest,
    ::testing::Values(
        BadList{"Truncated", R"({"sprites": {"a": )", "sprites.json: not a sprite list", 0},
        BadList{"NotAnObject", R"([1, 2])", "not a sprite list", 0},
        BadList{
            "EntryWithoutFile",
            R"({"sprites": {"a": {"width": 3}, "b": {"file": "b.png", "border": {"left": -4, "top": "x"}}}})",
            "sprite \"a\" has no file name", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteCatalogTest, NegativeOrNonNumericBordersReadAsZero) {
    engine::LogCapture log;
    const SpriteCatalog catalog = SpriteCatalog::Parse(
        R"({"sprites": {"b": {"file": "b.png", "border": {"left": -4, "top": "x", "right": 5}}}})",
        "sprites.json");
    // The file "b.png" is found under "ui/b.png". Each side is read by itself: the bad left and
    // top become 0, right keeps its 5, and the absent bottom is 0.
    EXPECT_EQ(catalog.BorderOf("ui/b.png"), (SpriteBorder{0, 0, 5, 0}));
}

TEST(SpriteCatalogTest, MissingFileWarnsOnce) {
    engine::LogCapture log;
    const SpriteCatalog catalog = SpriteCatalog::Load("/nonexistent/assets");
    EXPECT_EQ(catalog.Size(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace frontend
