/*
 * Runs small scripts against the loaded Panel scene and checks the result three ways: the code
 * returned by the run, the transcript and error text, and the state left in the world. The
 * expected numbers lean on the scene's starting values, such as a count of 3 and a speed of 1.5 on
 * the Canvas probe, so an edit to the scene can break tests here. Frame totals matter as well,
 * because only some commands advance the world. Tables cover expectations, refused clicks and
 * failing commands, and single tests cover effects that build up over several lines.
 */
#include "tests/engine/automation/automation_fixture.h"

#include <ostream>

namespace engine::testing {
namespace {

using ScriptRunnerTest = AutomationTest;

// When holds is false the run must fail, whether the comparison came out false or the thing to
// compare could not be found.
struct ExpectCase {
    const char* line;
    bool holds;
};

// Names the case by its text in test output.
void PrintTo(const ExpectCase& c, std::ostream* os) {
    *os << c.line;
}

// Takes the parameter through WithParamInterface because AutomationTest already derives from
// ::testing::Test; TestWithParam would bring in a second copy of that base.
class ExpectationTest : public AutomationTest, public ::testing::WithParamInterface<ExpectCase> {};

TEST_P(ExpectationTest, HoldsOrFailsTheRun) {
    int code = Run(GetParam().line);
    EXPECT_EQ(code, GetParam().holds ? kScriptPassed : kScriptFailed) << out.str() << err.str();
    if (GetParam().holds) {
        EXPECT_NE(out.str().find("    ok: "), std::string::npos) << out.str();
        EXPECT_EQ(err.str(), "");
    } else {
        EXPECT_NE(err.str().find("test.script:1: "), std::string::npos) << err.str();
    }
}

// Values are compared by the text a script would use for them: an enum by its name, a list in
// brackets, and a reference by the path of its object, even when it refers to a component such as
// the Image in icon. A field may be qualified by its component, as in Button.interactable, and a
// target may follow a reference field, as in @AutomationProbe.icon. The label row is text order:
// "two words" begins with "two" and is longer, so it sorts after it.
INSTANTIATE_TEST_SUITE_P(
    Fields, ExpectationTest,
    ::testing::Values(ExpectCase{"expect field Canvas count == 3", true},
                      ExpectCase{"expect field Canvas count != 3", false},
                      ExpectCase{"expect field Canvas count < 4", true},
                      ExpectCase{"expect field Canvas count <= 2", false},
                      ExpectCase{"expect field Canvas speed > 1", true},
                      ExpectCase{"expect field Canvas speed >= 1.5", true},
                      ExpectCase{"expect field Canvas speed < 1.5", false},
                      ExpectCase{"expect field Canvas label == \"two words\"", true},
                      ExpectCase{"expect field Canvas label > \"two\"", true},
                      ExpectCase{"expect field Canvas flag == true", true},
                      ExpectCase{"expect field Canvas mode == Fast", true},
                      ExpectCase{"expect field Canvas mode == Slow", false},
                      ExpectCase{"expect field Canvas other == Canvas/Popup", true},
                      ExpectCase{"expect field Canvas icon == Canvas/Play", true},
                      ExpectCase{"expect field Canvas steps == \"[1, 2, 3]\"", true},
                      ExpectCase{"expect field Canvas/Locked Button.interactable == false", true},
                      ExpectCase{"expect field @AutomationProbe.icon fillAmount == 1", true},
                      ExpectCase{"expect field Canvas nothing == 1", false},
                      ExpectCase{"expect field Ghost count == 1", false}));

// An unset pref equals both 0 and the empty string, so it takes the default that suits the
// expected value. Unknown names are stricter: "count Ghost == 0" fails instead of counting none,
// so a misspelled type cannot pass. Likewise an object without text is not equal to an empty text,
// and an object that is no widget is not interactable. Question counts as inactive because its
// parent Popup is. The rows >= 3 and > 3 together fix the number of buttons at exactly 3.
INSTANTIATE_TEST_SUITE_P(
    State, ExpectationTest,
    ::testing::Values(
        ExpectCase{"expect text Canvas/Play == \"Play now\"", true},  // its label
        ExpectCase{"expect text Canvas/Popup/Question == \"Are you sure?\"", true},
        ExpectCase{"expect text Canvas/Popup/Question != \"Are you sure?\"", false},
        ExpectCase{"expect text Canvas/Locked == \"\"", false},  // no text at all
        ExpectCase{"expect scene == Panel", true}, ExpectCase{"expect scene == Menu", false},
        ExpectCase{"expect scene != Menu", true}, ExpectCase{"expect active Canvas/Play", true},
        ExpectCase{"expect active Canvas/Popup/Question", false},
        ExpectCase{"expect inactive Canvas/Popup", true},
        ExpectCase{"expect inactive Canvas", false},
        ExpectCase{"expect interactable Canvas/Play", true},
        ExpectCase{"expect interactable @Button", true},
        ExpectCase{"expect interactable Canvas/Locked", false},
        ExpectCase{"expect not-interactable Canvas/Locked", true},
        ExpectCase{"expect not-interactable Canvas/Play", false},
        ExpectCase{"expect interactable Canvas", false},  // not a widget
        ExpectCase{"expect count AutomationProbe == 2", true},
        ExpectCase{"expect count Button >= 3", true}, ExpectCase{"expect count Button > 3", false},
        ExpectCase{"expect count Toggle == 0", true}, ExpectCase{"expect count Ghost == 0", false},
        ExpectCase{"expect count-with Button interactable false == 1", true},  // Canvas/Locked
        ExpectCase{"expect count-with Button interactable true >= 2", true},
        ExpectCase{"expect count-with Button interactable false > 1", false},
        ExpectCase{"expect count-with Button colour red == 0", false},  // no such field
        ExpectCase{"expect count-with Ghost state Dead == 0", false},
        ExpectCase{"expect pref Missing == 0", true},
        ExpectCase{"expect pref Missing == \"\"", true},
        ExpectCase{"expect pref Missing != 0", false}));

// The count starts at 3 and the first Bump makes it 4, so the report finds 4 where 5 was expected.
// A second Bump that ran would have left 5. The reported line is 4 because the comment and the
// blank line are counted.
TEST_F(ScriptRunnerTest, AFailedExpectationStopsTheRunWithFileLineExpectedAndFound) {
    int code =
        Run("# counts\ncall Canvas Bump\n\nexpect field Canvas count == 5\ncall Canvas Bump\n");
    EXPECT_EQ(code, kScriptFailed);
    EXPECT_EQ(err.str(),
              "test.script:4: expect field Canvas count == 5\n"
              "expected: Canvas AutomationProbe.count == 5\n"
              "found: 4\n");
    EXPECT_EQ(Probe().count, 4);  // the line after the failure never ran
    EXPECT_NE(out.str().find("    FAILED"), std::string::npos);
}

// The first two lines are valid, yet neither takes effect: count is still 3 and no frame has run.
// A script with problems is refused as a whole, with a code of its own, so a typo near the end
// cannot leave the world half changed.
TEST_F(ScriptRunnerTest, ABadLineStopsTheScriptBeforeAnythingRuns) {
    int code = Run("call Canvas Bump\nwait 1\nexpect scene Menu\n");
    EXPECT_EQ(code, kScriptInvalid);
    EXPECT_EQ(Probe().count, 3);
    EXPECT_EQ(world.GetTime().frameCount, 0);
    EXPECT_EQ(err.str(),
              "test.script:3: expect scene Menu\n"
              "expected: expect scene OP NAME\n"
              "found: 1 word after \"expect scene\"\n");
}

// The stamp is the time and frame at which a command starts, so wait 1.5 shows frame 0 and the
// command after it shows frame 90. Three more frames make 93, and 93 / 60 gives the 1.550 s on the
// last line.
TEST_F(ScriptRunnerTest, APassingScriptPrintsEachCommandWithTimeAndFrame) {
    int code = Run("wait 1.5\nframes 3\nexpect scene == Panel\n");
    EXPECT_EQ(code, kScriptPassed) << err.str();
    EXPECT_EQ(world.GetTime().frameCount, 93);
    const std::string transcript = out.str();
    EXPECT_NE(transcript.find("[    0.000s       0] wait 1.5\n"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("[    1.500s      90] frames 3\n"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("[    1.550s      93] expect scene == Panel\n"
                              "    ok: scene is \"Panel\"\n"),
              std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("script test.script: passed"), std::string::npos);
}

// Three clicks raise the count from 3 to 6, so each one triggers the button exactly once. That
// includes the click on Label, a child of the button, and the one that finds its target by
// component type.
TEST_F(ScriptRunnerTest, ClickGoesThroughThePointerPath) {
    EXPECT_EQ(Run("click Canvas/Play\nclick Canvas/Play/Label\nclick @Button\n"), kScriptPassed)
        << err.str();
    EXPECT_EQ(Probe().count, 6);
    EXPECT_NE(out.str().find("clicked Canvas/Play at (640, 360)"), std::string::npos) << out.str();
}

// The text that must directly follow "found: " in the report.
struct ClickCase {
    const char* line;
    const char* found;
};

// Names the case by its text in test output.
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.line;
}

class RefusedClickTest : public AutomationTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(RefusedClickTest, FailsWithWhatWasHitAndChangesNothing) {
    EXPECT_EQ(Run(GetParam().line), kScriptFailed);
    // The count is still the 3 from the scene, so a refused click did not set off the button's
    // action.
    EXPECT_EQ(Probe().count, 3);
    EXPECT_NE(err.str().find(std::string("found: ") + GetParam().found), std::string::npos)
        << err.str();
}

// Each row is refused for a different reason, and the report names the object responsible: the one
// on top, the one that ignored the click, or the parent that is switched off. The row with two
// lines first stops the button from receiving raycasts, so its failure comes from the second line.
INSTANTIATE_TEST_SUITE_P(
    Clicks, RefusedClickTest,
    ::testing::Values(
        ClickCase{"click Canvas/Covered", "Canvas/Cover on top of it"},
        ClickCase{"click Canvas/Locked", "Canvas/Locked was hit and did nothing"},
        ClickCase{"click Canvas/Popup/Question", "inactive: Canvas/Popup is switched off"},
        // Outside every canvas an object spans the screen, and the button is in its middle.
        ClickCase{"click Player", "Canvas/Play on top of it"},
        ClickCase{"set Canvas/Play raycastTarget false\nclick Canvas/Play",
                  "no raycast target there"},
        ClickCase{"click Canvas/Nope", "Canvas has no child \"Nope\""}));

// The key command runs one frame itself, which is why keyDowns is 1 before any frames command. The
// axis value is still there after a second frame, with no need to set it again.
TEST_F(ScriptRunnerTest, KeyIsDownForOneFrameAndAxesHoldTheirValue) {
    EXPECT_EQ(Run("key G\n"
                  "expect field Canvas keyDowns == 1\n"
                  "frames 2\n"
                  "expect field Canvas keyDowns == 1\n"
                  "axis Throttle 0.5\n"
                  "frames 1\n"
                  "expect field Canvas throttle == 0.5\n"
                  "frames 1\n"
                  "expect field Canvas throttle == 0.5\n"),
              kScriptPassed)
        << out.str() << err.str();
    // One frame for the key, then 2, 1 and 1 from the frames commands; setting the axis costs
    // none.
    EXPECT_EQ(world.GetTime().frameCount, 5);
}

// The second call shows that a later device command replaces the earlier choice in the same world.
TEST_F(ScriptRunnerTest, DeviceTellsTheInputModelWhatThePlayerUses) {
    EXPECT_EQ(Run("device touch\n"), kScriptPassed) << err.str();
    EXPECT_EQ(InputSystem::Of(world).LastDeviceUsed(), InputDevice::Touch);
    EXPECT_EQ(Run("device gamepad\n"), kScriptPassed) << err.str();
    EXPECT_EQ(InputSystem::Of(world).LastDeviceUsed(), InputDevice::Gamepad);
    EXPECT_EQ(world.GetTime().frameCount, 0) << "no frame runs";
}

// Unlike key, hold and release run no frame of their own, so the total is 3 + 2 + 1 = 6. During
// the hold keyDowns stays at 1 while framesHeld reaches 3. The last key press raises keyDowns to
// 2, which it can do only because release let G go up first.
TEST_F(ScriptRunnerTest, AHeldKeyStaysDownUntilReleased) {
    EXPECT_EQ(Run("hold G\n"
                  "frames 3\n"
                  "expect field Canvas keyDowns == 1\n"
                  "expect field Canvas framesHeld == 3\n"
                  "release G\n"
                  "frames 2\n"
                  "expect field Canvas framesHeld == 3\n"
                  "key G\n"
                  "expect field Canvas keyDowns == 2\n"),
              kScriptPassed)
        << out.str() << err.str();
    EXPECT_EQ(world.GetTime().frameCount, 6);
}

// The method's parameter type decides how the argument text is read: as a number, a plain string,
// an enum value by name or by number (Fast, 0), or a target that is looked up. Add turns the count
// of 3 into 8, and Aim replaces the reference to Canvas/Popup with the first button.
TEST_F(ScriptRunnerTest, CallPassesTheArgumentTheOperationTakes) {
    EXPECT_EQ(Run("call Canvas Add 5\n"
                  "call Canvas Rename \"new name\"\n"
                  "call @AutomationProbe AutomationProbe.SetMode Fast\n"
                  "call Player SetMode 0\n"
                  "call Canvas Aim @Button\n"),
              kScriptPassed)
        << err.str();
    EXPECT_EQ(Probe().count, 8);
    EXPECT_EQ(Probe().label, "new name");
    EXPECT_EQ(Probe().mode, ProbeMode::Fast);
    EXPECT_EQ(world.Find("Player")->GetComponent<AutomationProbe>()->mode, ProbeMode::Slow);
    EXPECT_EQ(Probe().other.Get(), world.Find("Canvas/Play"));
    EXPECT_NE(out.str().find("called AutomationProbe.Add on Canvas"), std::string::npos);
}

// An empty found still requires a "found: " line in the report but leaves its wording open.
struct FailedCommandCase {
    const char* line;
    const char* expected;
    const char* found;
};

// Names the case by its text in test output.
void PrintTo(const FailedCommandCase& c, std::ostream* os) {
    *os << c.line;
}

class FailedCommandTest : public AutomationTest,
                          public ::testing::WithParamInterface<FailedCommandCase> {};

TEST_P(FailedCommandTest, SaysWhatWasExpectedAndFound) {
    EXPECT_EQ(Run(GetParam().line), kScriptFailed);
    const std::string report = err.str();
    EXPECT_NE(report.find(std::string("expected: ") + GetParam().expected), std::string::npos)
        << report;
    EXPECT_NE(report.find(std::string("found: ") + GetParam().found), std::string::npos) << report;
    // Both fields must keep their values from the scene. This catches a failed command that writes
    // something anyway, such as 1.5 being cut down to 1 for an int field.
    EXPECT_EQ(Probe().count, 3);
    EXPECT_EQ(Probe().speed, 1.5f);
}

// The failures arise at different stages: finding the target, finding the operation, converting
// the argument, and running the method. An exception thrown by the method, as in Explode, becomes
// an ordinary failed command with its message in the report, so it does not escape from Run.
INSTANTIATE_TEST_SUITE_P(
    Commands, FailedCommandTest,
    ::testing::Values(
        FailedCommandCase{"call Canvas Add", "a whole number for AutomationProbe.Add",
                          "no argument"},
        FailedCommandCase{"call Canvas Add many", "a whole number for AutomationProbe.Add", ""},
        FailedCommandCase{"call Canvas SetMode Sideways", "a value of AutomationProbeMode", ""},
        FailedCommandCase{"call Canvas Explode", "AutomationProbe.Explode to run",
                          "it threw: boom"},
        FailedCommandCase{"call Canvas Fly", "an operation Fly on Canvas",
                          "no operation \"Fly\" on Canvas"},
        FailedCommandCase{"set Canvas speed fast", "a value for AutomationProbe.speed (float)", ""},
        FailedCommandCase{"set Canvas count 1.5", "a value for AutomationProbe.count (int)", ""},
        FailedCommandCase{"set Canvas other Ghost", "a value for AutomationProbe.other",
                          "no root object \"Ghost\""},
        FailedCommandCase{"move Ghost 1 2 3", "a target Ghost", "no root object"}));

// The target @AutomationProbe.icon leads through an Image reference to the object that holds it,
// so an object field can be filled that way. The transcript shows the resolved path, Canvas/Play,
// not the form that was typed. The last line reads back a changed widget through an expectation,
// so the write has to reach the live component.
TEST_F(ScriptRunnerTest, SetWritesFieldsAsTextAndNamesObjectsInTargetForms) {
    EXPECT_EQ(Run("set Canvas speed 2.5\n"
                  "set Canvas other @AutomationProbe.icon\n"
                  "set Player label \"x y\"\n"
                  "set Canvas/Locked interactable true\n"
                  "expect interactable Canvas/Locked\n"),
              kScriptPassed)
        << err.str();
    EXPECT_EQ(Probe().speed, 2.5f);
    EXPECT_EQ(Probe().other.Get(), world.Find("Canvas/Play"));
    EXPECT_EQ(world.Find("Player")->GetComponent<AutomationProbe>()->label, "x y");
    EXPECT_NE(out.str().find("AutomationProbe.other = Canvas/Play"), std::string::npos);
}

TEST_F(ScriptRunnerTest, MovePlacesTheObjectInWorldSpace) {
    // Under a parent, local and world coordinates can differ, so this setup can expose a move that
    // writes the local position. The script must then use the new path, Canvas/Play/Player.
    world.Find("Player")->SetParent(world.Find("Canvas/Play"));
    EXPECT_EQ(Run("move Canvas/Play/Player 4 5 -6\n"), kScriptPassed) << err.str();
    EXPECT_EQ(world.Find("Canvas/Play/Player")->GetTransform().GetPosition(), glm::vec3(4, 5, -6));
}

// A wait is counted in frames and is not shortened by the scale: wait 1 runs 60 frames, and at
// scale 4 the game clock gains 4 s. At scale 0 frames still run, so a wait ends even though the
// clock stands still. The scale belongs to the world and outlives a Run, hence the explicit return
// to 1.
TEST_F(ScriptRunnerTest, TimeScaleSpeedsUpOrFreezesTheGameClockOfLaterFrames) {
    const double start = world.GetTime().time;
    EXPECT_EQ(Run("timescale 4\nwait 1\n"), kScriptPassed) << err.str();
    EXPECT_FLOAT_EQ(world.GetTime().timeScale, 4);
    EXPECT_NEAR(world.GetTime().time - start, 4.0, 1e-6);
    const double fast = world.GetTime().time;
    EXPECT_EQ(Run("timescale 0\nframes 30\n"), kScriptPassed) << err.str();
    // Exact equality is right here because frozen frames add nothing; the other checks allow for
    // rounding in the sum of many small steps.
    EXPECT_EQ(world.GetTime().time, fast);
    EXPECT_EQ(Run("timescale 1\nwait 0.5\n"), kScriptPassed) << err.str();
    EXPECT_NEAR(world.GetTime().time - fast, 0.5, 1e-6);
}

// Cash is written twice, so the final 0 shows that a new value replaces the old 1500. Reading the
// prefs directly afterwards confirms that each value was stored under the type the script named.
TEST_F(ScriptRunnerTest, PrefsAreSetAndReadByType) {
    EXPECT_EQ(Run("pref set Cash int 1500\n"
                  "pref set Volume float 0.25\n"
                  "pref set Name string \"Sir Knight\"\n"
                  "expect pref Cash == 1500\n"
                  "expect pref Cash > 999\n"
                  "expect pref Volume == 0.25\n"
                  "expect pref Name == \"Sir Knight\"\n"
                  "pref set Cash int 0\n"
                  "expect pref Cash == 0\n"),
              kScriptPassed)
        << err.str();
    EXPECT_EQ(world.GetPrefs().GetInt("Cash"), 0);
    EXPECT_EQ(world.GetPrefs().GetFloat("Volume"), 0.25f);
    EXPECT_EQ(world.GetPrefs().GetString("Name"), "Sir Knight");
}

// Each expect log looks only at lines logged after the previous one, so a single message cannot
// satisfy two expectations. The second one therefore finds nothing, although the message is still
// in the transcript. That log line is stamped frame 0 because a call runs no frame.
TEST_F(ScriptRunnerTest, ExpectLogLooksAtLinesSinceThePreviousOne) {
    EXPECT_EQ(Run("call Canvas Say hello\n"
                  "expect log \"probe says hello\"\n"
                  "expect log \"probe says hello\"\n"),
              kScriptFailed);
    EXPECT_NE(out.str().find("[    0.000s       0]   [info] probe says hello\n"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("ok: logged \"probe says hello\""), std::string::npos);
    EXPECT_EQ(err.str(),
              "test.script:3: expect log \"probe says hello\"\n"
              "expected: a log line containing \"probe says hello\" since the previous expect "
              "log\n"
              "found: nothing was logged\n");
}

// Both lines are counted, but just the most recent is quoted, which keeps the report short however
// much was logged.
TEST_F(ScriptRunnerTest, ExpectLogNamesTheLastLineWhenNoneMatches) {
    EXPECT_EQ(Run("call Canvas Say hi\ncall Canvas Say bye\nexpect log \"hello\"\n"),
              kScriptFailed);
    EXPECT_NE(err.str().find("found: 2 other lines, the last \"probe says bye\""),
              std::string::npos)
        << err.str();
}

// With no hook set, a screenshot is noted as skipped and the script still passes, so the same
// script can be used headless. Run reads the hook on each call, so setting it between the two
// calls is enough.
TEST_F(ScriptRunnerTest, ScreenshotIsSkippedWithoutAWindowAndUsesTheHookWithOne) {
    EXPECT_EQ(Run("screenshot shot.png\n"), kScriptPassed);
    EXPECT_NE(out.str().find("screenshot shot.png skipped: no window"), std::string::npos);

    std::vector<std::string> saved;
    // The hook reports failure by returning false and puts the reason in error, which becomes the
    // found line of the report.
    screenshot = [&](const std::string& file, std::string* error) {
        saved.push_back(file);
        if (file == "bad.png") *error = "disk full";
        return file != "bad.png";
    };
    EXPECT_EQ(Run("screenshot a.png\nscreenshot bad.png\n"), kScriptFailed);
    EXPECT_EQ(saved, (std::vector<std::string>{"a.png", "bad.png"}));
    EXPECT_NE(err.str().find("found: disk full"), std::string::npos) << err.str();
}

// Builds its own runner because the fixture's Run sets no frame hook. The hook has to step the
// world itself. Both ways of advancing go through it: wait 0.5 takes 30 frames and the key press
// takes 1, which makes 31.
TEST_F(ScriptRunnerTest, FramesRunThroughTheFrameHook) {
    int hooked = 0;
    ScriptRunner runner(world, out, err);
    runner.SetFrameHook([&](World& w) {
        ++hooked;
        w.Step();
    });
    EXPECT_EQ(runner.Run(ParseScript("wait 0.5\nkey G\n", "t.script")), kScriptPassed);
    EXPECT_EQ(hooked, 31);
}

}  // namespace
}  // namespace engine::testing
