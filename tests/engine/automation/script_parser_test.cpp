/*
 * Pins down how script text becomes commands, without a world or a runner. The cases follow the
 * text inward: a line is split into words, the words become a typed command or a problem, and
 * problems are formatted for the reader. Most checks are tables of lines fed to one parameterized
 * test, so a new piece of syntax usually needs just a new row. Good lines are checked for their
 * exact result, bad lines for fragments of the message, which leaves the rest of the wording free
 * to change.
 */
#include "engine/automation/script_parser.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace engine {
namespace {

// The words are what must remain once quotes, escapes, blanks and comments have been dealt with.
struct WordsCase {
    const char* line;
    std::vector<std::string> words;
};

// Names the case by its text in test output.
void PrintTo(const WordsCase& c, std::ostream* os) {
    *os << c.line;
}

class SplitWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(SplitWordsTest, SplitsOnBlanksAndKeepsQuotedWordsWhole) {
    std::vector<std::string> words;
    std::string error;
    ASSERT_TRUE(SplitWords(GetParam().line, &words, &error)) << error;
    EXPECT_EQ(words, GetParam().words);
}

// Quotes group characters but do not end a word: a"b c"d gives the single word ab cd. An empty
// pair of quotes still yields a word, which is how a script passes an empty value, while a blank
// or comment-only line yields none. A # starts a comment only outside quotes.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitWordsTest,
    ::testing::Values(
        WordsCase{"wait   1\t", {"wait", "1"}},
        WordsCase{"expect text T == \"Level 0\"", {"expect", "text", "T", "==", "Level 0"}},
        WordsCase{R"(say "a \"quoted\" \\ word")", {"say", R"(a "quoted" \ word)"}},
        WordsCase{"set T label \"\"", {"set", "T", "label", ""}},
        WordsCase{"wait 1 # settle first", {"wait", "1"}},
        WordsCase{"expect log \"# not a comment\"", {"expect", "log", "# not a comment"}},
        WordsCase{"a\"b c\"d e", {"ab cd", "e"}}, WordsCase{"   # only a comment", {}},
        WordsCase{"", {}}));

// Columns count from 1: in the first line the 17 characters up to and including the blank after ==
// come first, so the open quote is at column 18. In the second line the raw string hands the
// parser a backslash and a t, not a tab character, and that pair is not an accepted escape.
TEST(SplitWords, RefusesUnclosedQuotesAndUnknownEscapes) {
    std::vector<std::string> words;
    std::string error;
    EXPECT_FALSE(SplitWords("expect text T == \"open", &words, &error));
    EXPECT_NE(error.find("column 18 is not closed"), std::string::npos) << error;
    EXPECT_FALSE(SplitWords(R"(say "tab\t")", &words, &error));
    EXPECT_NE(error.find("unknown escape"), std::string::npos) << error;
}

TEST(ParseScript, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    Script script =
        ParseScript("# boot\n\nwait 6\r\n  expect scene == Menu  # arrived\n", "boot.script");
    ASSERT_TRUE(script.problems.empty());
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.fileName, "boot.script");
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[0].text, "wait 6");
    EXPECT_EQ(script.commands[1].line, 4);
    EXPECT_EQ(script.commands[1].text, "expect scene == Menu");
}

// The defaults are checked too: a row that leaves out op and frames demands that the parser leaves
// Equal and 0 in a command that uses neither.
struct CommandCase {
    const char* line;
    CommandKind kind;
    std::vector<std::string> args;
    CompareOp op = CompareOp::Equal;
    int frames = 0;
};

// Names the case by its text in test output.
void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.line;
}

class ParseCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(ParseCommandTest, ReadsKindArgumentsAndOperator) {
    Script script = ParseScript(GetParam().line, "t.script");
    // These are fatal checks because the code below indexes the first command, which does not
    // exist if the line was refused.
    ASSERT_TRUE(script.problems.empty()) << FormatProblem("t.script", script.problems[0]);
    ASSERT_EQ(script.commands.size(), 1u);
    const Command& command = script.commands[0];
    EXPECT_EQ(command.kind, GetParam().kind);
    EXPECT_EQ(command.args, GetParam().args);
    EXPECT_EQ(command.op, GetParam().op);
    EXPECT_EQ(command.frames, GetParam().frames);
}

// Seconds become frames at 60 per second, so wait 1.5 gives 90. A wait above zero lasts at least
// one frame: 0.001 s is 0.06 of a frame and gives 1, while wait 0 gives 0. The comparison operator
// is taken out of the arguments, so "expect pref Cash >= 500" keeps Cash and 500 and stores
// GreaterEqual in op. Arguments stay as the text that was written, as with "1.5".
INSTANTIATE_TEST_SUITE_P(
    Commands, ParseCommandTest,
    ::testing::Values(
        CommandCase{"wait 1.5", CommandKind::Wait, {"1.5"}, CompareOp::Equal, 90},
        CommandCase{"wait 0.001", CommandKind::Wait, {"0.001"}, CompareOp::Equal, 1},
        CommandCase{"wait 0", CommandKind::Wait, {"0"}, CompareOp::Equal, 0},
        CommandCase{"frames 7", CommandKind::Frames, {"7"}, CompareOp::Equal, 7},
        CommandCase{
            "click Canvas/MainMenu/PlayButton", CommandKind::Click, {"Canvas/MainMenu/PlayButton"}},
        CommandCase{"key escape", CommandKind::Key, {"escape"}},
        CommandCase{"hold Mouse1", CommandKind::Hold, {"Mouse1"}},
        CommandCase{"expect count-with Enemy state Dead >= 2",
                    CommandKind::ExpectCountWith,
                    {"Enemy", "state", "Dead", "2"},
                    CompareOp::GreaterEqual},
        CommandCase{"release mouse1", CommandKind::Release, {"mouse1"}},
        CommandCase{"axis Horizontal -1", CommandKind::Axis, {"Horizontal", "-1"}},
        CommandCase{"device keyboard", CommandKind::Device, {"keyboard"}},
        CommandCase{"call @CanvasHandler OnClick_Play",
                    CommandKind::Call,
                    {"@CanvasHandler", "OnClick_Play"}},
        CommandCase{"call T Say \"hi there\"", CommandKind::Call, {"T", "Say", "hi there"}},
        CommandCase{"set T speed 2", CommandKind::Set, {"T", "speed", "2"}},
        CommandCase{"move Player 1 2.5 -3", CommandKind::Move, {"Player", "1", "2.5", "-3"}},
        CommandCase{"timescale 4", CommandKind::TimeScale, {"4"}},
        CommandCase{"pref set Cash int 500", CommandKind::PrefSet, {"Cash", "int", "500"}},
        CommandCase{"expect pref Cash >= 500",
                    CommandKind::ExpectPref,
                    {"Cash", "500"},
                    CompareOp::GreaterEqual},
        CommandCase{"expect field T speed < 3",
                    CommandKind::ExpectField,
                    {"T", "speed", "3"},
                    CompareOp::Less},
        CommandCase{
            "expect text T != \"\"", CommandKind::ExpectText, {"T", ""}, CompareOp::NotEqual},
        CommandCase{"expect scene > A", CommandKind::ExpectScene, {"A"}, CompareOp::Greater},
        CommandCase{"expect active T", CommandKind::ExpectActive, {"T"}},
        CommandCase{"expect inactive T", CommandKind::ExpectInactive, {"T"}},
        CommandCase{"expect interactable T", CommandKind::ExpectInteractable, {"T"}},
        CommandCase{"expect not-interactable T", CommandKind::ExpectNotInteractable, {"T"}},
        CommandCase{"expect count Enemy <= 4",
                    CommandKind::ExpectCount,
                    {"Enemy", "4"},
                    CompareOp::LessEqual},
        CommandCase{"expect log \"Loading Menu\"", CommandKind::ExpectLog, {"Loading Menu"}},
        CommandCase{"screenshot out/menu.png", CommandKind::Screenshot, {"out/menu.png"}}));

// Besides the argument text, a command carries values that are already converted. Which member
// holds the number depends on the command: an int pref fills integer, while a float pref, an axis
// and a time scale fill value.
TEST(ParseScript, KeepsTypedValues) {
    Script script = ParseScript(
        "key G\naxis Vertical 0.25\nmove P 1 2 3\n"
        "pref set A int -7\npref set B float 0.5\ntimescale 2.5\n",
        "t.script");
    ASSERT_TRUE(script.problems.empty());
    EXPECT_EQ(script.commands[0].key, KeyCode::G);
    EXPECT_FLOAT_EQ(script.commands[1].value, 0.25f);
    EXPECT_EQ(script.commands[2].position, glm::vec3(1, 2, 3));
    EXPECT_EQ(script.commands[3].prefType, PrefType::Int);
    EXPECT_EQ(script.commands[3].integer, -7);
    EXPECT_EQ(script.commands[4].prefType, PrefType::Float);
    EXPECT_FLOAT_EQ(script.commands[4].value, 0.5f);
    EXPECT_FLOAT_EQ(script.commands[5].value, 2.5f);
}

// Both strings are matched as substrings, so a row names just the part of the message that matters
// for its mistake.
struct BadCase {
    const char* line;
    const char* expected;  // a part of the expected line
    const char* found;     // a part of the found line
};

// Names the case by its text in test output.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.line;
}

class BadLineTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadLineTest, IsReportedWithWhatWasExpected) {
    Script script = ParseScript(GetParam().line, "t.script");
    // One bad line must give exactly one problem and no command, so a mistake is neither reported
    // twice nor left half parsed.
    ASSERT_EQ(script.problems.size(), 1u);
    EXPECT_TRUE(script.commands.empty());
    const ScriptProblem& problem = script.problems[0];
    EXPECT_EQ(problem.line, 1);
    EXPECT_NE(problem.expected.find(GetParam().expected), std::string::npos) << problem.expected;
    EXPECT_NE(problem.found.find(GetParam().found), std::string::npos) << problem.found;
}

// The rows cover unknown commands, wrong word counts, and values of the wrong type or out of
// range. For instance, "expect count-with Enemy state >= 2" has 4 words after the command where 5
// are needed, because the value before the operator is absent. 3000000000 is a whole number but
// lies above 2147483647, the largest 32-bit int, so it is refused and not wrapped.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadLineTest,
    ::testing::Values(
        BadCase{"jump 3", "a command: wait", "jump"},
        BadCase{"expect colour == red", "expect pref|field", "expect colour"},
        BadCase{"pref get Cash", "pref set KEY", "pref get"},
        BadCase{"wait", "wait S", "0 words after \"wait\""},
        BadCase{"click A B", "click TARGET", "2 words"},
        BadCase{"wait -1", "seconds from 0 to 3600", "wait -1"},
        BadCase{"wait 99999", "seconds from 0 to 3600", "wait 99999"},
        BadCase{"wait soon", "seconds", "wait soon"},
        BadCase{"frames 1.5", "whole number of frames", "frames 1.5"},
        BadCase{"frames 300000", "whole number of frames", "frames 300000"},
        BadCase{"key Hyper", "a key name", "key Hyper"}, BadCase{"hold", "hold NAME", "hold"},
        BadCase{"expect count-with Enemy state >= 2", "expect count-with TYPE", "4 words"},
        BadCase{"expect count-with Enemy state Dead >= many", "N: a whole number", "many"},
        BadCase{"release Hyper", "a key name", "release Hyper"},
        BadCase{"axis Horizontal left", "VALUE: a number", "axis"},
        BadCase{"device mouse", "touch, keyboard or gamepad", "device mouse"},
        BadCase{"move P 1 2 z", "three numbers", "move P 1 2 z"},
        BadCase{"timescale fast", "time scale from 0 to 20", "timescale fast"},
        BadCase{"timescale -1", "time scale from 0 to 20", "timescale -1"},
        BadCase{"timescale 21", "time scale from 0 to 20", "timescale 21"},
        BadCase{"timescale", "timescale S", "0 words"},
        BadCase{"expect scene = Menu", "OP: == !=", "\"=\" in place of OP"},
        BadCase{"expect field T f => 1", "OP", "\"=>\""},
        BadCase{"pref set Cash double 1", "int, float or string", "double"},
        BadCase{"pref set Cash int 1.5", "32-bit whole number", "1.5"},
        BadCase{"pref set Cash int 3000000000", "32-bit whole number", "3000000000"},
        BadCase{"expect count Enemy == many", "N: a whole number", "many"},
        BadCase{"expect text T == \"open", "quoted", "not closed"}));

TEST(ParseScript, ReportsEveryBadLine) {
    Script script = ParseScript("wait 1\nhop\nframes 2\nexpect scene Menu\n", "t.script");
    ASSERT_EQ(script.problems.size(), 2u);
    EXPECT_EQ(script.problems[0].line, 2);
    EXPECT_EQ(script.problems[1].line, 4);
    EXPECT_EQ(script.commands.size(), 2u);
}

// Each of the three parts ends with a newline, the last one included, so several reports can be
// written one after another without a separator.
TEST(FormatProblem, NamesFileLineCommandExpectedAndFound) {
    EXPECT_EQ(
        FormatProblem("a.script", {12, "expect scene == Menu", "scene == \"Menu\"", "\"Boot\""}),
        "a.script:12: expect scene == Menu\nexpected: scene == \"Menu\"\nfound: \"Boot\"\n");
}

TEST(LoadScript, AMissingFileIsOneProblem) {
    Script script = LoadScript("/nonexistent/dir/x.script");
    ASSERT_EQ(script.problems.size(), 1u);
    EXPECT_EQ(script.problems[0].line, 0);
    EXPECT_EQ(script.problems[0].found, "no such file");
}

// Uses a script from the source tree, located by the build's source path, so the result does not
// depend on the working directory. Only parsing is checked here; the script is not run.
TEST(LoadScript, ReadsAFile) {
    Script script = LoadScript(DUNMARROW_SOURCE_DIR "/tests/scripts/boot_to_menu.script");
    EXPECT_TRUE(script.problems.empty());
    EXPECT_FALSE(script.commands.empty());
}

}  // namespace
}  // namespace engine
