/*
 * Runs the built game as a child process and judges it by its exit code and its printed text.
 * RunGame gathers both into a ProcessResult, and Fixture supplies the asset folder that each run
 * reads. The runs expect 0 for valid assets or a finished headless run, 1 when validation finds
 * problems, and 2 for a bad argument, a missing folder or an unknown scene. The last test skips
 * the process and calls the validator directly, so it has to register the test types itself.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <string>

#include "engine/scene/validator.h"
#include "tests/engine/scene/scene_test_types.h"

namespace {

struct ProcessResult {
    int exitCode;
    std::string output;
};

// The shell parses the command, so spaces in arguments separate options, and 2>&1 folds stderr
// into the captured output. An exit code of -1 means that the pipe could not be opened or that the
// process did not exit normally; no test expects it, so both cases fail.
ProcessResult RunGame(const std::string& arguments) {
    std::string command = std::string(DUNMARROW_BIN_DIR) + "/dunmarrow " + arguments + " 2>&1";
    ProcessResult run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    size_t n;
    // Draining the pipe to its end before pclose keeps a child with much output from blocking on a
    // full pipe.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), n);
    int status = pclose(pipe);
    // pclose returns a wait status, not an exit code, so the code has to be unpacked; a child
    // killed by a signal has none.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Fixture(const char* name) {
    return scene_test::FixtureDir(name).string();
}

TEST(ValidateCommand, ListsEveryBrokenReferenceAndFails) {
    ProcessResult run = RunGame("--validate --assets-dir " + Fixture("validate"));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // Substring checks leave the order of the reports open. The summary ties them together: one
    // problem each from Start, Typo, Broken and Self makes 4, and the unreadable Broken scene
    // still counts among the 3 scenes.
    for (const char* line :
         {"validate/scenes/Start.scene.json: Root/Ghost: prefab: prefab "
          "\"prefabs/Missing.prefab.json\"",
          "validate/scenes/Typo.scene.json: Root: NoSuchType: unknown component type",
          "validate/scenes/Broken.scene.json:2: ",
          "validate/prefabs/Self.prefab.json: Self/Inner: prefab: prefab "
          "\"prefabs/Self.prefab.json\" "
          "contains itself",
          "4 problems in 3 scenes, 2 prefabs, 0 data files"}) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n---\n" << run.output;
    }
}

TEST(ValidateCommand, ListsEveryBrokenOverrideOfAnInstance) {
    ProcessResult run = RunGame("--validate --assets-dir " + Fixture("validate_overrides"));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // An exact match also fixes the order and rules out extra lines. One bad override does not
    // stop the check of the next: indices 0, 1 and 2 are each reported.
    EXPECT_EQ(run.output,
              "validate_overrides/scenes/Hall.scene.json: Horn: overrides[0].path: no object "
              "\"Bel\" in prefab \"prefabs/Horn.prefab.json\"\n"
              "validate_overrides/scenes/Hall.scene.json: Horn: overrides[1].AudioSource.volum: "
              "unknown field\n"
              "validate_overrides/scenes/Hall.scene.json: Horn: overrides[2].AudioSource.volume: "
              "expected a number, got a string\n"
              "3 problems in 1 scenes, 1 prefabs, 0 data files\n");
}

TEST(ValidateCommand, CleanAssetsPassWithASummary) {
    ProcessResult run = RunGame("--validate --assets-dir " + Fixture("validate_clean"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "assets are valid: 1 scenes, 1 prefabs, 0 data files\n");
}

TEST(ValidateCommand, UsageErrorsAndUnknownScenesSayWhat) {
    ProcessResult bogus = RunGame("--bogus");
    EXPECT_EQ(bogus.exitCode, 2);
    EXPECT_NE(bogus.output.find("--bogus"), std::string::npos);
    ProcessResult missingDir = RunGame("--validate --assets-dir /nonexistent/assets");
    EXPECT_EQ(missingDir.exitCode, 2);
    ProcessResult scene =
        RunGame("--headless --frames 1 --data-dir " + ::testing::TempDir() +
                "/dunmarrow-data --assets-dir " + Fixture("validate_clean") + " --scene Nowhere");
    EXPECT_EQ(scene.exitCode, 2);
    EXPECT_NE(scene.output.find("unknown scene \"Nowhere\""), std::string::npos) << scene.output;
    EXPECT_NE(scene.output.find("scenes: Empty"), std::string::npos) << scene.output;
}

TEST(ValidateCommand, HeadlessRunOfASceneExitsCleanlyAndCreatesTheDataFolder) {
    std::string dataDir = ::testing::TempDir() + "/dunmarrow-run/nested";
    // Clears what an earlier run left, so that finding prefs.sqlite3 below proves this run created
    // it.
    std::filesystem::remove_all(dataDir);
    ProcessResult run = RunGame("--headless --frames 5 --seed 3 --data-dir " + dataDir +
                                " --assets-dir " + Fixture("validate_clean") + " --scene Empty");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dataDir + "/prefs.sqlite3"));
}

TEST(ValidateCommand, RunsWithoutASeedDrawAFreshOneAndSayWhichItIs) {
    const std::string run = "--headless --frames 1 --data-dir " + ::testing::TempDir() +
                            "/dunmarrow-seed --assets-dir " + Fixture("validate_clean") +
                            " --scene Empty";
    // Cuts out the words "random seed" with their number, or gives an empty string when they are
    // absent. The search text is 12 characters long, so at + 12 is the first digit: "random seed
    // 42 ..." yields "random seed 42". If no space follows, substr stops at the end of the output.
    auto seedOf = [](const std::string& output) {
        const size_t at = output.find("random seed ");
        return at == std::string::npos ? std::string()
                                       : output.substr(at, output.find(' ', at + 12) - at);
    };
    const std::string first = seedOf(RunGame(run).output);
    const std::string second = seedOf(RunGame(run).output);
    EXPECT_NE(first, "");
    EXPECT_NE(first, second);
    // A seed given by the caller is not announced as a random one.
    EXPECT_EQ(seedOf(RunGame(run + " --seed 7").output), "");
}

TEST(Validator, CollectsProblemsOfScenesPrefabsAndDataFiles) {
    scene_test::RegisterTestTypes();
    engine::ValidationReport report = engine::ValidateAssets(scene_test::FixtureDir("good"));
    EXPECT_EQ(report.scenes, 3);
    EXPECT_EQ(report.prefabs, 2);
    EXPECT_EQ(report.dataFiles, 3);
    std::string all = engine::JoinErrors(report.errors);
    // The joined text is printed on failure, so an unexpected second error shows up by its message
    // and not just by the count.
    EXPECT_EQ(report.errors.size(), 1u) << all;
    EXPECT_NE(all.find("good/data/Other.json: type: \"Holder\" is not a registered data type"),
              std::string::npos)
        << all;
}

}  // namespace
