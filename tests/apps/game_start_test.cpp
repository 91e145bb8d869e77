// The built game started as a player (or a script) would: without a display, on damaged or
// unwritable data folders, with scripts that cannot be read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/engine/prefs/temp_dir.h"

namespace {

using engine::testing::ReadBytes;
using engine::testing::WriteBytes;

const std::filesystem::path kGame = std::filesystem::path(DUNMARROW_BIN_DIR) / "dunmarrow";
const std::filesystem::path kFixtures =
    std::filesystem::path(DUNMARROW_SOURCE_DIR) / "tests/apps/fixtures";

// What one finished run left behind; exitCode stays -1 when there is no normal exit to take a code
// from.
struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class GameStartTest : public ::testing::Test {
  protected:
    // Under the asan preset: what desktop libraries (D-Bus, fontconfig) keep until exit is not
    // the game's to report, as in the window tests.
    static void SetUpTestSuite() {
        // The macro is joined to its neighbours as adjacent string literals, so the build has to
        // define it as a quoted string.
        std::string options = "suppressions=" DUNMARROW_SOURCE_DIR "/tests/frontend/lsan.supp";
        // Options already in the environment are kept, added after the colon that separates
        // sanitizer options.
        if (const char* given = std::getenv("LSAN_OPTIONS")) options += std::string(":") + given;
        // Set in this process because the games started through std::system inherit its
        // environment.
        setenv("LSAN_OPTIONS", options.c_str(), 1);
    }

    // `prefix` goes before the game on the shell line (environment changes, a time limit).
    GameRun Start(const std::string& arguments, const std::string& prefix = "") {
        // The change of folder makes relative script names resolve inside temp. Paths are quoted
        // to survive spaces, while the prefix stays bare so that it can be several words. Input
        // comes from /dev/null, so a run cannot sit waiting on the terminal.
        const std::string command = "cd '" + temp.Path().string() + "' && " + prefix + " '" +
                                    kGame.string() + "' " + arguments + " >'" +
                                    temp.File("out").string() + "' 2>'" +
                                    temp.File("err").string() + "' </dev/null";
        const int status = std::system(command.c_str());
        GameRun run;
        // std::system returns a wait status, not an exit code, so the code has to be unpacked from
        // it.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = ReadBytes(temp.File("out"));
        run.err = ReadBytes(temp.File("err"));
        return run;
    }
    // Reads `data` at the time of the call, so a test that points it elsewhere must do so before
    // asking for the arguments.
    std::string DataArgs() { return "--seed 1 --data-dir '" + data.string() + "'"; }

    // Has to be declared before `data`, whose initialiser uses it. Each test gets a fresh fixture
    // and so a fresh folder.
    engine::testing::TempDir temp;
    // Only a name at this point: creating the folder is left to the game or to the test.
    std::filesystem::path data = temp.File("data");
};

TEST_F(GameStartTest, AScriptThatIsAFolderOrMissingCannotBeReadAndIsNamedAbsolutely) {
    std::filesystem::create_directories(temp.File("scripts"));
    // Opening a pipe for reading blocks until someone opens it for writing, and nobody does here,
    // so a game that simply opened the script would hang instead of failing.
    ASSERT_EQ(::mkfifo(temp.File("pipe.script").c_str(), 0644), 0);
    struct Case {
        const char* given;
        const char* found;
    };
    const Case cases[] = {
        {"scripts", "cannot read it: a folder"},
        {"pipe.script", "cannot read it: not a regular file"},
        {"missing.script", "no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // The script is given by its relative name, while the message is expected to carry the
        // full path.
        GameRun run = Start("--headless " + DataArgs() + " --script " + c.given);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        // Searching backwards from position 0 can match only at the very start, so this line must
        // be the first thing on the error stream.
        EXPECT_EQ(run.err.rfind(temp.File(c.given).string() + ":0: (reading the file)\n", 0), 0u)
            << run.err;
        EXPECT_NE(run.err.find(c.found), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(data)) << "nothing boots";
    }
}

TEST_F(GameStartTest, WithoutADisplayItSaysSoInOneLineAndRunsHeadlessForTenSeconds) {
    // Both variables are removed so the result is the same on a desktop, where the game could
    // otherwise open a window. No --headless is passed: the game has to fall back by itself.
    GameRun run = Start(DataArgs(), "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("dunmarrow: no display found (DISPLAY and WAYLAND_DISPLAY are not "
                           "set); running headless for 10 seconds\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Loading Menu: 100%"), std::string::npos)
        << "ten seconds reach the menu";
}

TEST_F(GameStartTest, AWindowNobodyCanSeeIsRefusedAndTheRunGoesHeadlessForTenSeconds) {
    struct Case {
        const char* environment;
        const char* says;
    };
    // The first case names a display that no server is expected to answer; its text stops at the
    // bracket, so the reason after it is not compared. In the second, SDL's offscreen driver could
    // make a window without any display, so the game has to refuse it by the driver's name.
    const Case cases[] = {
        {"env -u WAYLAND_DISPLAY DISPLAY=:9999", "dunmarrow: no window could be opened ("},
        {"env -u WAYLAND_DISPLAY DISPLAY=:9999 SDL_VIDEODRIVER=offscreen",
         "dunmarrow: no window could be opened (no visible display (the video driver is "
         "\"offscreen\"))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        // If the run hangs, timeout ends it and returns 124, which fails the exit code check
        // below.
        GameRun run = Start(DataArgs(), std::string("timeout 60 ") + c.environment);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("; running headless for 10 seconds\n"), std::string::npos)
            << run.err;
    }
}

TEST_F(GameStartTest, AnOpenEndedHeadlessRunKeepsToRealTime) {
    // The boot screen waits three seconds of game time before the menu loads; spinning through
    // frames would get there within the first second of real time.
    GameRun run = Start("--headless " + DataArgs(), "timeout -s KILL 1.5");
    // After a KILL, timeout reports 128 plus the signal number 9, that is 137, instead of its
    // usual 124. A game that ended early would show its own code here.
    EXPECT_EQ(run.exitCode, 128 + 9) << "still running when stopped";
    EXPECT_EQ(run.err.find("Loading Menu"), std::string::npos) << run.err;
}

TEST_F(GameStartTest, DamagedFilesAreSetAsideAndTheMenuTellsThePlayer) {
    // A folder sits where the save file belongs and plain text where the database belongs, so
    // neither can be opened as what it should be.
    std::filesystem::create_directories(data / "GameState.Gd");
    WriteBytes(data / "prefs.sqlite3", "this is not a database, it was a power cut");
    GameRun run = Start("--headless " + DataArgs() + " --script '" +
                        (kFixtures / "damaged_files.script").string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    // The damaged bytes must survive unchanged under the new name.
    EXPECT_EQ(ReadBytes(data / "prefs.sqlite3.corrupt"),
              "this is not a database, it was a power cut");
    EXPECT_TRUE(std::filesystem::is_directory(data / "GameState.Gd.corrupt"));
    // Every SQLite database file begins with this text, so finding it at position 0 shows that a
    // real database took the damaged one's place.
    EXPECT_EQ(ReadBytes(data / "prefs.sqlite3").rfind("SQLite format 3", 0), 0u);
    EXPECT_TRUE(std::filesystem::is_regular_file(data / "GameState.Gd"));

    // The second run uses the same data folder. Another set-aside copy would mean that the
    // preferences written by the first run were themselves taken for damaged.
    GameRun again = Start("--headless " + DataArgs() + " --script '" +
                          (kFixtures / "clean_start.script").string() + "'");
    EXPECT_EQ(again.exitCode, 0) << again.out << again.err;
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.sqlite3.corrupt.2"));
}

TEST_F(GameStartTest, AFolderThatCannotBeWrittenStillPlaysFromDefaultsAndSaysSo) {
    // A file in the parent's place makes creating the folder fail for any user, whereas removed
    // write permission would not stop root.
    WriteBytes(temp.File("blocked"), "a file where the data folder's parent should be");
    data = temp.File("blocked") / "dunmarrow";
    GameRun run = Start("--headless " + DataArgs() + " --script '" +
                        (kFixtures / "damaged_files.script").string() + "'");
    // The script's log line is about the save file only; the popup is what matters here.
    EXPECT_NE(run.err.find("cannot create the data folder " + data.string()), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("progress will not be saved"), std::string::npos) << run.err;
    // Matches the script's step together with the "ok" under it, so a step that was echoed but
    // failed does not pass.
    EXPECT_NE(run.out.find("expect active Canvas/Popups/InfoPopup\n    ok"), std::string::npos)
        << run.out;
}

TEST_F(GameStartTest, AMenuThatCannotBeLoadedEndsTheRunWithCodeOneAndSaysWhy) {
    // The game's own assets, with a menu scene that is not JSON.
    const std::filesystem::path assets = temp.File("assets");
    const std::filesystem::path real = std::filesystem::path(DUNMARROW_SOURCE_DIR) / "assets";
    // A real folder, not a link to the source one: replacing the menu scene through a linked
    // folder would change the project's own assets.
    std::filesystem::create_directories(assets / "scenes");
    for (const auto& entry : std::filesystem::directory_iterator(real)) {
        if (entry.path().filename() != "scenes") {
            // Links plain files as well as folders, since POSIX makes no difference between the
            // two kinds of symlink.
            std::filesystem::create_directory_symlink(entry.path(),
                                                      assets / entry.path().filename());
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(real / "scenes")) {
        std::filesystem::create_symlink(entry.path(), assets / "scenes" / entry.path().filename());
    }
    // Removes only the link. Without this step the write below would follow it and overwrite the
    // real menu scene.
    std::filesystem::remove(assets / "scenes/Menu.scene.json");
    WriteBytes(assets / "scenes/Menu.scene.json", "{ \"objects\": [ this is not json");

    GameRun run =
        Start("--headless --seconds 20 " + DataArgs() + " --assets-dir '" + assets.string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("Loading Menu failed: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Menu.scene.json"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the menu scene \"Menu\" cannot be loaded; quitting"), std::string::npos)
        << run.err;
}

}  // namespace
