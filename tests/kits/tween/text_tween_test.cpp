/*
 * Drives a tween that writes a prefix and a changing value into a text label. ValueAt is checked
 * on its own as a function of start, end and progress; the other tests run the component in a
 * world on virtual time. Activating the object starts a showing, so fields are set while it is
 * inactive and the text is read after some frames have run.
 */
#include "kits/tween/text_tween.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/runtime/engine_types.h"
#include "engine/ui/text.h"
#include "kits/tween/register_tween_types.h"

namespace kits {
namespace {

class TextTweenTest : public ::testing::Test {
  protected:
    TextTweenTest() : object(Make()), text(object.AddComponent<engine::Text>()) {
        // Built inactive, as scene loading sets fields before the first showing.
        object.SetActive(false);
        tween = &object.AddComponent<TextTween>();
        tween->duration = 1;
    }

    // Runs from the initialiser list, so it may only use world. Both sets of types are registered
    // before the object or a component exists.
    engine::Object& Make() {
        engine::RegisterEngineTypes();
        RegisterTweenTypes();
        return world.CreateObject("Total");
    }

    // Frames of the default virtual clock (1/60 s).
    void RunSeconds(double seconds) { world.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

    // Members are initialised in this order: Make() needs world, and text needs object.
    engine::World world;
    engine::Object& object;
    engine::Text& text;
    TextTween* tween = nullptr;
};

struct ValueCase {
    const char* start;
    const char* end;
    float progress;
    const char* expected;
};

class TextTweenValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(TextTweenValueTest, CountsNumbersAndTypesWords) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(TextTween::ValueAt(c.start, c.end, c.progress), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextTweenValueTest,
    ::testing::Values(
        // Whole numbers count with an ease-out: half the time covers three quarters.
        ValueCase{"0", "200", 0, "0"}, ValueCase{"0", "200", 0.5f, "150"},
        ValueCase{"0", "200", 1, "200"}, ValueCase{"500", "100", 0.5f, "200"},
        ValueCase{"-40", "40", 1, "40"}, ValueCase{"0", "007", 1, "007"},
        // Anything that is not a whole number is revealed from the left, never past its end.
        ValueCase{"0", "TIME OVER !", 0, ""}, ValueCase{"0", "TIME OVER !", 0.4f, "TIME "},
        ValueCase{"0", "TIME OVER !", 2, "TIME OVER !"}, ValueCase{"", "150", 0.5f, "15"},
        ValueCase{"0", "12x", 0.34f, "12"}, ValueCase{"0", "Größe", 0.4f, "Gr"},
        ValueCase{"0", "", 0.5f, ""}));

TEST_F(TextTweenTest, ShowingPlaysFromTheStartToTheEndWithThePrefix) {
    tween->prefix = "Total : ";
    tween->endValue = "400";
    object.SetActive(true);
    EXPECT_EQ(text.text, "Total : 0");
    EXPECT_TRUE(tween->IsPlaying());

    // Half the time covers three quarters of the way: 0.75 * 400 = 300.
    RunSeconds(0.5);
    EXPECT_EQ(text.text, "Total : 300");
    RunSeconds(0.6);
    EXPECT_EQ(text.text, "Total : 400");
    EXPECT_FALSE(tween->IsPlaying());
}

TEST_F(TextTweenTest, GameTimeStallsWhilePausedUnlessRealTimeIsAsked) {
    tween->endValue = "100";
    world.GetTime().timeScale = 0;
    object.SetActive(true);
    RunSeconds(2);
    EXPECT_EQ(text.text, "0");

    // Hiding and showing again starts a fresh showing that picks up the changed flag.
    object.SetActive(false);
    tween->ignoreTimeScale = true;
    object.SetActive(true);
    RunSeconds(1.1);
    EXPECT_EQ(text.text, "100");
}

TEST_F(TextTweenTest, DelayHoldsTheStartValue) {
    tween->endValue = "80";
    tween->delay = 1;
    object.SetActive(true);
    RunSeconds(0.9);
    EXPECT_EQ(text.text, "0");
    // 2.1 s in all, enough for one second of delay and one of counting.
    RunSeconds(1.2);
    EXPECT_EQ(text.text, "80");
}

TEST_F(TextTweenTest, EveryShowingReplaysTowardsTheNewEndValue) {
    tween->endValue = "50";
    object.SetActive(true);
    RunSeconds(1.1);
    ASSERT_EQ(text.text, "50");

    object.SetActive(false);
    tween->endValue = "90";
    object.SetActive(true);
    EXPECT_EQ(text.text, "0");
    RunSeconds(1.1);
    EXPECT_EQ(text.text, "90");
}

TEST_F(TextTweenTest, StopKeepsTheTextAndWritesNoMore) {
    tween->endValue = "200";
    object.SetActive(true);
    RunSeconds(0.5);
    tween->Stop();
    // Stopped halfway, the tween had half a second left in which a further write would replace
    // this text.
    text.text = "Reward : 999";
    RunSeconds(1);
    EXPECT_EQ(text.text, "Reward : 999");
}

TEST_F(TextTweenTest, ZeroDurationShowsTheEndAtOnce) {
    tween->duration = 0;
    tween->prefix = "Reward : ";
    tween->endValue = "120";
    // No frame runs before the check, so activation itself has to write the end value.
    object.SetActive(true);
    EXPECT_EQ(text.text, "Reward : 120");
}

TEST_F(TextTweenTest, WritesToTheLabelItIsGiven) {
    engine::Object& other = world.CreateObject("Shown");
    auto& shown = other.AddComponent<engine::Text>();
    tween->label = &shown;
    tween->duration = 0;
    tween->endValue = "7";
    // The object's own Text is still there, and an assigned label must win over it.
    text.text = "untouched";
    object.SetActive(true);
    EXPECT_EQ(shown.text, "7");
    EXPECT_EQ(text.text, "untouched");
}

}  // namespace
}  // namespace kits
