#include "game/core/save_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_dir.h"

namespace game {
namespace {

TEST(SaveFileTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    testing::TempDir dir;
    const auto file = dir / "GameState.Gd";
    std::ofstream(file) << "old contents";
    const std::vector<std::uint8_t> bytes{0, 1, 2, 0xFF};
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, bytes, &error)) << error;

    std::vector<std::uint8_t> read;
    ASSERT_TRUE(ReadWholeFile(file, &read, &error)) << error;
    EXPECT_EQ(read, bytes);
    EXPECT_FALSE(std::filesystem::exists(dir / "GameState.Gd.tmp"));
}

TEST(SaveFileTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
    testing::TempDir dir;
    const auto file = dir / "missing-folder" / "GameState.Gd";
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(file, std::vector<std::uint8_t>{1}, &error));
    EXPECT_NE(error.find("GameState.Gd.tmp"), std::string::npos) << error;

    std::vector<std::uint8_t> read;
    EXPECT_FALSE(ReadWholeFile(file, &read, &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(SaveFileTest, WriteThatCannotMakeItsTemporaryLeavesTheOldFileWhole) {
    testing::TempDir dir;
    const auto file = dir / "GameState.Gd";
    std::ofstream(file) << "old contents";
    std::filesystem::create_directory(dir / "GameState.Gd.tmp");
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(file, std::vector<std::uint8_t>{1, 2, 3}, &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;

    std::vector<std::uint8_t> read;
    ASSERT_TRUE(ReadWholeFile(file, &read, &error)) << error;
    EXPECT_EQ(std::string(read.begin(), read.end()), "old contents");
}

}  // namespace
}  // namespace game
