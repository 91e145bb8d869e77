/*
 * Runs PrepareDataDir on real temporary folders: it must create nested folders, accept one that
 * exists, and on failure return false with a message that explains it.
 */
#include "apps/dunmarrow/data_dir.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/prefs/temp_dir.h"

namespace dunmarrow {
namespace {

TEST(DataDirTest, AMissingFolderIsMadeWithItsParents) {
    engine::testing::TempDir dir;
    std::string error;
    EXPECT_TRUE(PrepareDataDir(dir.File("a") / "b" / "dunmarrow", &error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("a") / "b" / "dunmarrow"));
    // The second call finds the folder already made and must still succeed.
    EXPECT_TRUE(PrepareDataDir(dir.File("a") / "b" / "dunmarrow", &error)) << "already there";
}

TEST(DataDirTest, EachWayOfFailingSaysWhatToDo) {
    engine::testing::TempDir dir;
    engine::testing::WriteBytes(dir.File("taken"), "a file");
    struct Case {
        std::filesystem::path folder;
        const char* message;
    };
    // A plain file blocks the folder in two ways: by holding its name, and by standing where its
    // parent should be.
    const Case cases[] = {
        {"", "no data folder: set --data-dir, XDG_DATA_HOME or HOME"},
        {dir.File("taken"), "cannot create the data folder"},
        {dir.File("taken") / "dunmarrow", "cannot create the data folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        std::string error;
        EXPECT_FALSE(PrepareDataDir(c.folder, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // With no folder given there is no path to look for in the message.
        if (!c.folder.empty()) {
            EXPECT_NE(error.find(c.folder.string()), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace dunmarrow
