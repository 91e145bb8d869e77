/*
 * Reveals a string in a label one character at a time and counts the onCharacter calls.
 * StartTexting() empties the label, waits out the start delay and shows the first character; each
 * further one follows after a pause, 0.2 s unless configured. Both waits run on scaled game time,
 * so the tests advance frames and compare the text just before and just after a character is due.
 */
#include "kits/tween/typewriter_text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/reflection/registry.h"
#include "engine/runtime/engine_types.h"
#include "engine/ui/text.h"
#include "kits/tween/register_tween_types.h"

namespace kits {
namespace {

// Frames of the default virtual clock (1/60 s) in a number of seconds.
constexpr int Frames(double seconds) {
    // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when the product
    // falls just below a whole number.
    return static_cast<int>(seconds * 60 + 0.5);
}

class TypewriterTextTest : public ::testing::Test {
  protected:
    TypewriterTextTest()
        : object(Make()),
          text(object.AddComponent<engine::Text>()),
          typewriter(object.AddComponent<TypewriterText>()) {
        typewriter.onCharacter = [this] { ++characters; };
    }

    engine::Object& Make() {
        engine::RegisterEngineTypes();
        RegisterTweenTypes();
        return world.CreateObject("Objective");
    }

    // Declared first because Make() creates the object in it during initialisation.
    engine::World world;
    engine::Object& object;
    engine::Text& text;
    TypewriterText& typewriter;
    int characters = 0;
};

TEST_F(TypewriterTextTest, WaitsTheStartDelayThenRevealsOneCharacterPerPause) {
    text.text = "old";
    typewriter.StartTexting("Go on", 0.1f);
    EXPECT_EQ(text.text, "");

    // Half a frame either side of each due time keeps the checks off the boundaries.
    world.RunFrames(Frames(0.1) - 1);
    EXPECT_EQ(text.text, "");
    // The first character is due at frame 6, and these checks fall on frames 5 and 7.
    world.RunFrames(2);
    EXPECT_EQ(text.text, "G");
    EXPECT_EQ(characters, 1);

    // The second is due at frame 6 + 12 = 18, checked at frames 17 and 19.
    world.RunFrames(Frames(0.2) - 2);
    EXPECT_EQ(text.text, "G");
    world.RunFrames(2);
    EXPECT_EQ(text.text, "Go");

    // Brings the total to 55 frames, one past the fifth character at 6 + 4 * 12 = 54. The space
    // counts as a character too.
    world.RunFrames(Frames(0.2 * 3));
    EXPECT_EQ(text.text, "Go on");
    EXPECT_EQ(characters, 5);
    world.RunFrames(Frames(1.0));
    EXPECT_EQ(characters, 5);
    EXPECT_FALSE(typewriter.IsTexting());
}

TEST_F(TypewriterTextTest, StopKeepsWhatWasRevealed) {
    typewriter.StartTexting("abcdef", 0);
    // With no delay, characters fall on frames 0, 12 and 24, so frame 25 shows three.
    world.RunFrames(Frames(0.2 * 2) + 1);
    ASSERT_EQ(text.text, "abc");
    typewriter.Stop();
    EXPECT_FALSE(typewriter.IsTexting());
    world.RunFrames(Frames(2.0));
    EXPECT_EQ(text.text, "abc");
    EXPECT_EQ(characters, 3);
}

TEST_F(TypewriterTextTest, StartTextingAgainRestartsFromEmpty) {
    typewriter.StartTexting("first text", 0);
    world.RunFrames(Frames(0.2 * 3) + 1);
    ASSERT_EQ(text.text, "firs");

    // Replaces the unfinished text: the label empties at once and none of the old characters may
    // follow during the new delay.
    typewriter.StartTexting("xy", 0.5f);
    EXPECT_EQ(text.text, "");
    world.RunFrames(Frames(0.5) + 1);
    EXPECT_EQ(text.text, "x");
    world.RunFrames(Frames(3.0));
    EXPECT_EQ(text.text, "xy");
}

TEST_F(TypewriterTextTest, RevealsWholeCodePoints) {
    // Two-, three- and four-byte characters each appear in one step.
    typewriter.StartTexting("\u00e9\u0634\U0001F5E1", 0);
    // A zero delay shows the first character inside StartTexting() itself, before a frame has run.
    EXPECT_EQ(text.text, "\u00e9");
    world.RunFrames(Frames(0.2));
    EXPECT_EQ(text.text, "\u00e9\u0634");
    world.RunFrames(Frames(0.2));
    EXPECT_EQ(text.text, "\u00e9\u0634\U0001F5E1");
    EXPECT_EQ(characters, 3);
}

TEST_F(TypewriterTextTest, UsesScaledTimeAndTheConfiguredPause) {
    typewriter.timeBetweenCharacters = 0.5f;
    typewriter.StartTexting("ab", 0);
    // The first character is already out, so only the pause before the second is frozen.
    world.GetTime().timeScale = 0;
    world.RunFrames(Frames(2.0));
    EXPECT_EQ(text.text, "a");
    world.GetTime().timeScale = 1;
    // 29 frames, then 31: the pause of 0.5 s ends at frame 30. The two seconds spent at time scale
    // 0 count for nothing.
    world.RunFrames(Frames(0.5) - 1);
    EXPECT_EQ(text.text, "a");
    world.RunFrames(2);
    EXPECT_EQ(text.text, "ab");
}

TEST_F(TypewriterTextTest, TheStartDelayIsGameTimeToo) {
    world.GetTime().timeScale = 0;
    typewriter.StartTexting("ab", 0.1f);
    world.RunFrames(Frames(1.0));
    EXPECT_EQ(text.text, "");
    EXPECT_EQ(characters, 0);
    world.GetTime().timeScale = 1;
    world.RunFrames(Frames(0.1) + 1);
    EXPECT_EQ(text.text, "a");
}

TEST_F(TypewriterTextTest, WritesToTheGivenLabelInsteadOfItsOwn) {
    engine::Object& other = world.CreateObject("Other");
    engine::Text& target = other.AddComponent<engine::Text>();
    typewriter.label = &target;
    typewriter.StartTexting("hi", 0);
    EXPECT_EQ(target.text, "h");
    EXPECT_EQ(text.text, "");
}

TEST_F(TypewriterTextTest, NoLabelAnywhereIsASetupErrorOfTheCaller) {
    engine::Object& bare = world.CreateObject("Bare");
    TypewriterText& lonely = bare.AddComponent<TypewriterText>();
    // Adding the component without a Text is allowed; the error comes when texting starts and
    // there is nowhere to write.
    EXPECT_THROW(lonely.StartTexting("x", 0), engine::SetupError);
}

}  // namespace
}  // namespace kits
