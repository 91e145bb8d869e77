// Runs scripts through the real game executable, headless, against a fixture boot scene.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/engine/prefs/temp_dir.h"

namespace engine::testing {
namespace {

const std::filesystem::path kGame = std::filesystem::path(DUNMARROW_BIN_DIR) / "dunmarrow";
const std::filesystem::path kFixtures =
    std::filesystem::path(DUNMARROW_SOURCE_DIR) / "tests/engine/automation/fixtures";

// The -1 stands for a run without an exit code and cannot be mistaken for one, since codes read
// from a wait status are 0 to 255.
struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class GameBinaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skips instead of failing, so the test suite can still be run when only the tests were
        // built.
        if (!std::filesystem::exists(kGame)) GTEST_SKIP() << "the game is not built: " << kGame;
    }

    GameRun RunScript(const std::string& name) {
        std::filesystem::path data = temp.File("data");
        std::filesystem::create_directories(data);
        // Each path is in single quotes so the shell keeps one with spaces as one argument. Both
        // output streams go to files in the temporary directory because std::system returns only a
        // status.
        std::string command = "'" + kGame.string() + "' --headless --seed 1 --data-dir '" +
                              data.string() + "' --assets-dir '" + (kFixtures / "app").string() +
                              "' --script '" + (kFixtures / "scripts" / name).string() + "' >'" +
                              temp.File("out").string() + "' 2>'" + temp.File("err").string() + "'";
        int status = std::system(command.c_str());
        GameRun run;
        // std::system returns a wait status, not the exit code itself. WEXITSTATUS has meaning
        // only after a normal exit, so a process ended by a signal is reported as -1.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = ReadBytes(temp.File("out"));
        run.err = ReadBytes(temp.File("err"));
        return run;
    }

    TempDir temp;
};

TEST_F(GameBinaryTest, APassingScriptExitsZeroWithATranscript) {
    GameRun run = RunScript("passing.script");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("[    0.000s       0] click Canvas/Start\n"), std::string::npos)
        << run.out;
    // The stamp agrees with 60 frames per second: 31 / 60 = 0.5167, printed as 0.517.
    EXPECT_NE(run.out.find("[    0.517s      31] expect pref Cash == 10\n    ok: pref Cash is 10"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("passing.script: passed"), std::string::npos);
    EXPECT_EQ(run.err, "");
}

TEST_F(GameBinaryTest, AFailedExpectationExitsOneNamingFileAndLine) {
    GameRun run = RunScript("failing.script");
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    // The whole error stream is compared, so one extra line of logging on stderr would fail this
    // test as well.
    EXPECT_EQ(run.err, (kFixtures / "scripts/failing.script").string() +
                           ":4: expect text Canvas/Title == \"Another title\"\n"
                           "expected: text of Canvas/Title == \"Another title\"\n"
                           "found: \"Fixture title\"\n");
    EXPECT_EQ(run.out.find("[    0.250s      15] expect scene == Boot\n", run.out.find("FAILED")),
              std::string::npos)
        << "the line after the failure must not run";
}

TEST_F(GameBinaryTest, ABadScriptExitsTwoBeforeTheGameBoots) {
    GameRun run = RunScript("invalid.script");
    EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
    EXPECT_NE(run.err.find("invalid.script:2: expect scene is Boot\n"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
    // RunScript creates the data directory itself, so the directory proves nothing; the missing
    // database file is what shows that the game did not get as far as creating its prefs.
    EXPECT_FALSE(std::filesystem::exists(temp.File("data") / "prefs.sqlite3"));
}

// A script that cannot be read shares exit code 2 with one that cannot be parsed, while 1 is used
// for an expectation that failed.
TEST_F(GameBinaryTest, AMissingScriptExitsTwo) {
    GameRun run = RunScript("nowhere.script");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("found: no such file"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace engine::testing
