/*
 * Checks how SetAside moves a file or folder to its own name plus a suffix. A taken name gets a
 * number from 2 upwards, and the call returns the new path, or an empty path with the reason in
 * the error string.
 */
#include "engine/core/set_aside.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/engine/prefs/temp_dir.h"

namespace engine {
namespace {

TEST(SetAside, EveryCopyGetsTheNextFreeNumberAndNothingIsReplaced) {
    testing::TempDir dir;
    const auto file = dir.File("GameState.Gd");
    // With number 2 taken beforehand, the second pass of the loop has to skip from the bare suffix
    // to 3.
    testing::WriteBytes(dir.File("GameState.Gd.corrupt.2"), "kept by hand");
    const char* expected[] = {"GameState.Gd.corrupt", "GameState.Gd.corrupt.3",
                              "GameState.Gd.corrupt.4"};
    for (const char* name : expected) {
        // The content is the expected name itself, so reading it back shows which pass produced
        // each copy.
        testing::WriteBytes(file, name);
        std::string error;
        EXPECT_EQ(SetAside(file, ".corrupt", &error), dir.File(name)) << error;
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(testing::ReadBytes(dir.File(name)), name);
    }
    EXPECT_EQ(testing::ReadBytes(dir.File("GameState.Gd.corrupt.2")), "kept by hand");
}

TEST(SetAside, AFolderMovesWholeAndAMissingFileSaysWhy) {
    testing::TempDir dir;
    std::filesystem::create_directories(dir.File("GameState.Gd") / "inside");
    // The taken name is a folder with content, so merging into it or replacing it would show
    // below.
    std::filesystem::create_directories(dir.File("GameState.Gd.corrupt") / "earlier");
    std::string error;
    EXPECT_EQ(SetAside(dir.File("GameState.Gd"), ".corrupt", &error),
              dir.File("GameState.Gd.corrupt.2"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("GameState.Gd.corrupt.2") / "inside"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("GameState.Gd.corrupt") / "earlier"));

    EXPECT_EQ(SetAside(dir.File("missing"), ".corrupt", &error), std::filesystem::path());
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
