/*
 * Checks an atomic whole-file write and a size-bounded read on real files in temporary
 * directories. The write tests look at what is on disk after success and after failure, reading it
 * back through ReadSmallFile. A table of paths that are not small regular files drives the refusal
 * test, and the last test fixes the bound itself as still allowed.
 */
#include "game/core/save_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "temp_dir.h"

namespace game {
namespace {

TEST(SaveFileTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    testing::TempDir dir;
    const auto file = dir / "GameState.Gd";
    std::ofstream(file) << "old contents";
    // Holds both 0 and 0xFF, so a write that stops at a zero byte or treats the data as text shows
    // up.
    const std::vector<std::uint8_t> bytes{0, 1, 2, 0xFF};
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, bytes, &error)) << error;

    std::vector<std::uint8_t> read;
    ASSERT_TRUE(ReadSmallFile(file, kMaxSaveFileBytes, &read, &error)) << error;
    EXPECT_EQ(read, bytes);
    EXPECT_FALSE(std::filesystem::exists(dir / "GameState.Gd.tmp"));
}

TEST(SaveFileTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
    testing::TempDir dir;
    // The parent folder is never created, so the temporary cannot be made there; the error
    // therefore names the .tmp path, not the target.
    const auto file = dir / "missing-folder" / "GameState.Gd";
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(file, std::vector<std::uint8_t>{1}, &error));
    EXPECT_NE(error.find("GameState.Gd.tmp"), std::string::npos) << error;

    std::vector<std::uint8_t> read;
    EXPECT_FALSE(ReadSmallFile(file, kMaxSaveFileBytes, &read, &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(SaveFileTest, WriteThatCannotMakeItsTemporaryLeavesTheOldFileWhole) {
    testing::TempDir dir;
    const auto file = dir / "GameState.Gd";
    std::ofstream(file) << "old contents";
    // A directory holding the temporary's name makes its creation fail whatever permissions the
    // test runs with.
    std::filesystem::create_directory(dir / "GameState.Gd.tmp");
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(file, std::vector<std::uint8_t>{1, 2, 3}, &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;

    std::vector<std::uint8_t> read;
    ASSERT_TRUE(ReadSmallFile(file, kMaxSaveFileBytes, &read, &error)) << error;
    EXPECT_EQ(std::string(read.begin(), read.end()), "old contents");
}

// Sparse: a file of any size costs no disk.
void FileOfSize(const std::filesystem::path& file, std::uintmax_t size) {
    // Creates the file and closes it within this statement, because resize_file needs an existing
    // one. With parentheses instead of braces the line would declare a variable called file.
    std::ofstream{file};
    std::filesystem::resize_file(file, size);
}

// One path that must be refused: what labels the failure trace, make puts the thing at the given
// path, and reason is a fragment the error has to contain.
struct NotASaveFile {
    const char* what;
    void (*make)(const std::filesystem::path& file);
    const char* reason;
};

const NotASaveFile kNotSaveFiles[] = {
    {"folder", [](const auto& f) { std::filesystem::create_directory(f); }, "is a folder"},
    {"pipe", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "is a pipe"},
    {"link to a device", [](const auto& f) { std::filesystem::create_symlink("/dev/zero", f); },
     "is a device"},
    {"one byte over the bound", [](const auto& f) { FileOfSize(f, kMaxSaveFileBytes + 1); },
     "more than a save file's 65536"},
    {"200 MB", [](const auto& f) { FileOfSize(f, 200 << 20); }, "more than a save file's"},
};

TEST(SaveFileTest, OnlyRegularFilesWithinTheBoundAreReadAndNothingWaits) {
    for (const NotASaveFile& c : kNotSaveFiles) {
        SCOPED_TRACE(c.what);
        testing::TempDir dir;
        const auto file = dir / "GameState.Gd";
        c.make(file);
        // A pipe without a writer blocks a plain open and /dev/zero never ends, so the elapsed
        // time shows that neither was waited on.
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::uint8_t> read;
        std::string error;
        EXPECT_FALSE(ReadSmallFile(file, kMaxSaveFileBytes, &read, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
}

TEST(SaveFileTest, AFileOfExactlyTheBoundIsReadWhole) {
    testing::TempDir dir;
    const auto file = dir / "GameState.Gd";
    const std::vector<std::uint8_t> bytes(kMaxSaveFileBytes, 7);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, bytes, &error)) << error;
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(ReadSmallFile(file, kMaxSaveFileBytes, &read, &error)) << error;
    EXPECT_EQ(read, bytes);
    // A link to a regular file is still that file.
    std::filesystem::create_symlink(file, dir / "link");
    ASSERT_TRUE(ReadSmallFile(dir / "link", kMaxSaveFileBytes, &read, &error)) << error;
    // The vector still held the first read, so this size also shows that a read replaces old
    // contents and does not append.
    EXPECT_EQ(read.size(), kMaxSaveFileBytes);
}

}  // namespace
}  // namespace game
