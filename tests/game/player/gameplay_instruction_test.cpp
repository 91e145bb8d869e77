/*
 * Drives a hidden panel through GameplayInstruction on a simulated clock and checks what the
 * player would see. The fixture builds the panel with a text child, the tests call the component
 * directly, and Seconds advances the world so that a delayed hide can run.
 */
#include "game/player/gameplay_instruction.h"

#include <gtest/gtest.h>

#include "core_world.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "temp_dir.h"

namespace game {
namespace {

class GameplayInstructionTest : public ::testing::Test {
  protected:
    GameplayInstructionTest() {
        // Switched off before the component is added, so a panel seen on later was turned on by
        // ShowInstruction.
        panel.SetActive(false);
        line = &panel.AddComponent<GameplayInstruction>();
        text = &world->CreateObject("Text", &panel).AddComponent<engine::Text>();
        text->text = "old words";
        line->instructionText = text;
    }

    bool Shown() const { return panel.ActiveSelf(); }
    void Seconds(double seconds) { world->RunSeconds(seconds); }

    testing::TempDir dir;
    testing::CoreWorld world{dir.Path()};
    engine::Object& panel = world->CreateObject("InstructionLine");
    GameplayInstruction* line = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(GameplayInstructionTest, ShowingWritesTheMessageAndStaysUntilAskedToHide) {
    line->ShowInstruction("Enemy Rush Wave 1");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(text->text, "Enemy Rush Wave 1");
    Seconds(10);
    EXPECT_TRUE(Shown());
}

TEST_F(GameplayInstructionTest, HidingWaitsTwoSecondsAndALaterMessageDoesNotStopIt) {
    line->ShowInstruction("Enemy Rush Wave 1");
    line->HideDialouge();
    Seconds(1);
    line->ShowInstruction("Intruders Wave 2");
    EXPECT_EQ(text->text, "Intruders Wave 2");
    // This makes 1.9 s since the hide was asked for, and the next 0.2 s makes 2.1 s. The second
    // message is only 1.1 s old by then, so a wait restarted by it would still be running.
    Seconds(0.9);
    EXPECT_TRUE(Shown());
    Seconds(0.2);
    EXPECT_FALSE(Shown());
}

TEST_F(GameplayInstructionTest, TheHideCountsGameTimeSoAPauseHoldsTheLine) {
    line->ShowInstruction("Enemy Rush Wave 1");
    line->HideDialouge();
    world->GetTime().timeScale = 0;
    Seconds(5);
    EXPECT_TRUE(Shown());
    world->GetTime().timeScale = 1;
    Seconds(2.1);
    EXPECT_FALSE(Shown());
}

TEST_F(GameplayInstructionTest, HidingAHiddenLineDoesNothingAndLaterShowsStay) {
    // Had this call started a wait, the line would vanish after about 2 s, before the check at 3
    // s.
    line->HideDialouge();
    line->ShowInstruction("Intruders Wave 3");
    Seconds(3);
    EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace game
