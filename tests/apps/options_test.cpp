/*
 * Runs command lines through ParseOptions and checks the exit code, the text written to std::cerr
 * and the filled Options. The tests go in through Parse, which builds an argv, captures std::cerr
 * around the call and hands the three results back together. An empty exit code stands for
 * accepted options and 2 for a refusal. The data folder also depends on environment variables,
 * which belong to the whole process, so ScopedEnv sets them for one case and restores them before
 * the next.
 */
#include "apps/dunmarrow/options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace dunmarrow {
namespace {

struct Parsed {
    std::optional<int> exitCode;
    Options options;
    std::string err;
};

// Takes args by value because it puts the program name in front as argv[0] and lends out the
// strings' own writable characters.
Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "dunmarrow");
    // The pointers are collected after the insert, since inserting may move the strings they point
    // into. The list ends without the null pointer that main's argv has, so only the count marks
    // its end.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    Parsed parsed;
    std::ostringstream err;
    // From here std::cerr writes into err. The old buffer has to go back before the function
    // returns, or std::cerr would keep pointing at a destroyed local.
    std::streambuf* saved = std::cerr.rdbuf(err.rdbuf());
    parsed.exitCode = ParseOptions(static_cast<int>(argv.size()), argv.data(), &parsed.options);
    std::cerr.rdbuf(saved);
    parsed.err = err.str();
    return parsed;
}

// The message is looked up inside the captured text, so a case may give only the start of a long
// refusal.
struct Refused {
    std::vector<std::string> args;
    const char* message;
};

// Every refusal names the option and what it takes, in plain numbers.
TEST(OptionsTest, NumbersOutsideTheirRangeAreRefusedWithTheRange) {
    // 2147483648 and 18446744073709551616 are one past the largest 32-bit signed and 64-bit
    // unsigned values, so a parser that wraps would accept them. "nan" compares false with both
    // ends of a range, so a check for "below or above" alone would let it through.
    const Refused cases[] = {
        {{"--frames", "-1"}, "--frames: \"-1\" is not a whole number from 0 to 2147483647"},
        {{"--frames", "2147483648"}, "--frames: \"2147483648\" is not a whole number from 0 to"},
        {{"--frames", "1.5"}, "--frames: \"1.5\" is not a whole number"},
        {{"--frames", "0x10"}, "--frames: \"0x10\" is not a whole number"},
        {{"--seconds", "abc"}, "--seconds: \"abc\" is not a number of seconds from 0 to 31536000"},
        {{"--seconds", "nan"}, "--seconds: \"nan\" is not a number of seconds from 0 to 31536000"},
        {{"--seconds", "inf"}, "--seconds: \"inf\" is not a number of seconds"},
        {{"--seconds", "-0.5"}, "--seconds: \"-0.5\" is not a number of seconds"},
        {{"--seconds", "5s"}, "--seconds: \"5s\" is not a number of seconds"},
        {{"--seed", "-1"}, "--seed: \"-1\" is not a whole number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"},
         "--seed: \"18446744073709551616\" is not a whole number from 0 to 18446744073709551615"},
        {{"--seed", "+3"}, "--seed: \"+3\" is not a whole number"},
        {{"--window-size", "800"},
         "--window-size: \"800\" is not a size like 1280x720, each side from 320 to 16384"},
        {{"--window-size", "100x100"}, "--window-size: \"100x100\" is not a size like 1280x720"},
        {{"--window-size", "800x450x2"}, "--window-size: \"800x450x2\" is not a size"},
        {{"--screenshot-after", "nan", "x.png"},
         "--screenshot-after: \"nan\" is not a number of seconds"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        Parsed parsed = Parse(c.args);
        EXPECT_EQ(parsed.exitCode, 2);
        EXPECT_NE(parsed.err.find(c.message), std::string::npos) << parsed.err;
    }
}

TEST(OptionsTest, TheEndsOfEachRangeAreAccepted) {
    Parsed low = Parse({"--frames", "0", "--seed", "0"});
    ASSERT_EQ(low.exitCode, std::nullopt) << low.err;
    EXPECT_EQ(low.options.frames, 0);
    EXPECT_EQ(low.options.seed, 0u);
    Parsed high = Parse({"--frames", "2147483647", "--seed", "18446744073709551615"});
    ASSERT_EQ(high.exitCode, std::nullopt) << high.err;
    EXPECT_EQ(high.options.frames, 2147483647);
    EXPECT_EQ(high.options.seed, 18446744073709551615u);
    Parsed seconds = Parse({"--seconds", "31536000"});
    ASSERT_EQ(seconds.exitCode, std::nullopt) << seconds.err;
    // 31536000 and 0.25 both have an exact binary form, so plain equality works without a
    // tolerance.
    EXPECT_EQ(seconds.options.seconds, 31536000.0);
    EXPECT_EQ(Parse({"--seconds", "0.25"}).options.seconds, 0.25);
    // An absent seed is kept apart from 0, which is a valid seed of its own.
    EXPECT_EQ(Parse({}).options.seed, std::nullopt) << "no --seed: a fresh one each run";
    Parsed window = Parse({"--window-size", "960x720"});
    ASSERT_EQ(window.exitCode, std::nullopt) << window.err;
    EXPECT_EQ(window.options.windowWidth, 960);
    EXPECT_EQ(window.options.windowHeight, 720);
}

TEST(OptionsTest, FilesAreNamedByTheGivenPathMadeAbsolute) {
    const std::filesystem::path here = std::filesystem::current_path();
    // --assets-dir accepts only an existing folder, so this test has to run from a directory that
    // contains "tests".
    Parsed parsed = Parse({"--script", "some/run.script", "--data-dir", "saves", "--assets-dir",
                           "tests", "--screenshot-after", "1", "shot.png"});
    ASSERT_EQ(parsed.exitCode, std::nullopt) << parsed.err;
    EXPECT_EQ(parsed.options.script, here / "some/run.script");
    EXPECT_EQ(parsed.options.dataDir, here / "saves");
    EXPECT_EQ(parsed.options.assetsDir, here / "tests");
    EXPECT_EQ(parsed.options.screenshotFile, here / "shot.png");
    EXPECT_EQ(Parse({"--script", "/abs/x.script"}).options.script, "/abs/x.script");
    Parsed missing = Parse({"--assets-dir", "no/such/assets"});
    EXPECT_EQ(missing.exitCode, 2);
    // Compares the whole output, so a second message or a missing line end fails too.
    EXPECT_EQ(missing.err,
              "--assets-dir: " + (here / "no/such/assets").string() + " is not a folder\n");
}

// Sets (or, with nullptr, removes) a variable for one test and puts it back afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied at once because setenv may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // A variable that was unset is removed again, not set to "", because the two are different
    // states.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

  private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used
    // below do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(OptionsTest, TheDataFolderComesFromTheOptionThenXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::vector<std::string> args;
        std::filesystem::path expected;
    };
    // An empty XDG_DATA_HOME counts as unset and falls through to HOME. With neither usable the
    // folder is an empty path, which is not an error.
    const Case cases[] = {
        {"/xdg", "/home/p", {}, "/xdg/dunmarrow"},
        {"", "/home/p", {}, "/home/p/.local/share/dunmarrow"},
        {nullptr, "/home/p", {}, "/home/p/.local/share/dunmarrow"},
        {nullptr, nullptr, {}, ""},
        {nullptr, "", {}, ""},
        {"/xdg", "/home/p", {"--data-dir", "/given"}, "/given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        // Built inside the loop, so the old values return after each case, even when the ASSERT
        // below leaves the test early.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        Parsed parsed = Parse(c.args);
        ASSERT_EQ(parsed.exitCode, std::nullopt) << parsed.err;
        EXPECT_EQ(parsed.options.dataDir, c.expected);
    }
}

}  // namespace
}  // namespace dunmarrow
