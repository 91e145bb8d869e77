/*
 * Runs the tutorial guide through its chain of cards and its separate prompts. The chain begins
 * with the game start, and each confirm hides the card on show and schedules the next, so a test
 * alternates waiting and confirming. The prompts instead stop the player until their button is
 * pressed, which must close the card, release the input and perform the action it teaches.
 */
#include "game/player/tutorial_menu_manager.h"

#include <gtest/gtest.h>

#include "engine/physics/layers.h"
#include "kits/controller/health.h"
#include "kits/controller/stamina.h"
#include "tutorial_world.h"

namespace game {
namespace {

using testing::TutorialWorldTest;

class TutorialMenuManagerTest : public TutorialWorldTest {};

struct Delays {
    float delayInTutorial;
    // Game seconds until the first card, and from a confirm to the next card.
    double first;
    double next;
};

// With a delay of 1 the first card is due at 1.0 s and is looked for at 0.9 s and 1.1 s. After the
// confirm the next one is due 0.5 s later. A delay of 3 gives 3.0 s and 1.5 s.
TEST(TutorialCardChain, FirstCardAfterTheDelayAndEachLaterOneAfterHalfOfIt) {
    for (Delays row : {Delays{1, 1, 0.5}, Delays{3, 3, 1.5}}) {
        SCOPED_TRACE(row.delayInTutorial);
        struct World : TutorialWorldTest {
            void TestBody() override {}
        } w;
        // Set before StartGame(), because the wait for the first card begins there.
        w.guide->delayInTutorial = row.delayInTutorial;
        w.StartGame();
        w.Seconds(row.first - 0.1);
        EXPECT_FALSE(w.cards[0]->ActiveSelf());
        w.Seconds(0.2);
        EXPECT_TRUE(w.cards[0]->ActiveSelf());

        w.guide->OnClick_PlayedTutorial();
        EXPECT_FALSE(w.cards[0]->ActiveSelf());
        // The index moves on at the confirm, while the card it points to is still hidden.
        EXPECT_EQ(w.guide->tutorialIndex, 1);
        w.Seconds(row.next - 0.1);
        EXPECT_FALSE(w.cards[1]->ActiveSelf());
        w.Seconds(0.2);
        EXPECT_TRUE(w.cards[1]->ActiveSelf());
        EXPECT_FALSE(w.cards[2]->ActiveSelf());
    }
}

TEST_F(TutorialMenuManagerTest, TheCardsWaitWhileTheGameIsPaused) {
    StartGame();
    world->GetTime().timeScale = 0;
    Seconds(3);
    EXPECT_FALSE(cards[0]->ActiveSelf());
    world->GetTime().timeScale = 1;
    Seconds(1.1);
    EXPECT_TRUE(cards[0]->ActiveSelf());
}

TEST_F(TutorialMenuManagerTest, ConfirmingTheFirstCardShowsTheJoystickAndTheSecondThePointer) {
    // Hidden beforehand, so that finding it shown after the confirm proves the guide did it.
    Button(&PlayerUIManager::joystickButton).SetActive(false);
    StartGame();
    Seconds(1.1);
    guide->OnClick_PlayedTutorial();
    EXPECT_TRUE(Button(&PlayerUIManager::joystickButton).ActiveSelf());
    EXPECT_FALSE(pointerArrow->ActiveSelf());

    Seconds(0.6);
    guide->OnClick_PlayedTutorial();
    EXPECT_TRUE(pointerArrow->ActiveSelf());
}

TEST_F(TutorialMenuManagerTest, WithoutAPointerArrowTheCardsStillRunToTheEnd) {
    // The missing arrow must only be logged. If the confirm stopped there, the third card would
    // never be scheduled.
    world->Destroy(pointer->GetGameObject());
    StartGame();
    Seconds(1.1);
    guide->OnClick_PlayedTutorial();
    Seconds(0.6);
    guide->OnClick_PlayedTutorial();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no pointer arrow"));
    Seconds(0.6);
    EXPECT_TRUE(cards[2]->ActiveSelf());
}

TEST_F(TutorialMenuManagerTest, ConfirmingTheLastCardOnlyLogsThatTheTutorialIsDone) {
    StartGame();
    Seconds(1.1);
    guide->OnClick_PlayedTutorial();
    Seconds(0.6);
    guide->OnClick_PlayedTutorial();
    Seconds(0.6);
    ASSERT_TRUE(cards[2]->ActiveSelf());
    EXPECT_FALSE(log.Contains("Tutorial Completed"));

    guide->OnClick_PlayedTutorial();
    EXPECT_TRUE(log.Contains("Tutorial Completed"));
    // The index stays on the last of the three cards instead of running past the end. The two
    // seconds after this would reveal a further card.
    EXPECT_EQ(guide->tutorialIndex, 2);
    Seconds(2);
    for (engine::Object* card : cards) EXPECT_FALSE(card->ActiveSelf()) << card->GetName();
}

TEST_F(TutorialMenuManagerTest, NoCardsComeWhileTheManagerIsSwitchedOff) {
    guide->GetGameObject().SetActive(false);
    StartGame();
    // Switching the guide back on does not make up for the game start it missed.
    guide->GetGameObject().SetActive(true);
    Seconds(2);
    EXPECT_FALSE(cards[0]->ActiveSelf());
}

TEST_F(TutorialMenuManagerTest, TheCrouchPromptReleasesThePlayerCrouching) {
    guide->ShowCrouchTutorial();
    // Locked by the test itself, so the unlocked input checked below must come from the button
    // press.
    input->SetLockInput(true);
    ASSERT_TRUE(crouchCard->ActiveSelf());

    guide->OnClick_PressCrouchButton();
    world->RunFrames(2);
    EXPECT_FALSE(crouchCard->ActiveSelf());
    EXPECT_FALSE(input->IsInputLocked());
    EXPECT_TRUE(body->IsCrouching());
}

TEST_F(TutorialMenuManagerTest, TheJumpPromptReleasesThePlayerJumpingWithoutStamina) {
    auto* stamina = player->GetComponent<kits::Stamina>();
    ASSERT_NE(stamina, nullptr);
    // Gives the warrior time to settle on the ground. If he were still falling, the airborne check
    // at the end would prove nothing.
    Seconds(0.5);
    ASSERT_FALSE(body->IsAirborne());
    // An ordinary lack of stamina must not block the jump the prompt asks for, or the player would
    // be released without having jumped.
    stamina->currentStamina = 0;
    guide->ShowJumpTutorial();
    input->SetLockInput(true);

    guide->OnClick_PressJumpButton();
    world->RunFrames(3);
    EXPECT_TRUE(log.Contains("jump 2"));
    EXPECT_FALSE(jumpCard->ActiveSelf());
    EXPECT_FALSE(input->IsInputLocked());
    EXPECT_TRUE(body->IsAirborne());
}

TEST_F(TutorialMenuManagerTest, TheLockOnPromptLocksOntoTheFoeAhead) {
    engine::Object& dummy = MakeBody("Dummy", "Enemy");
    dummy.GetComponent<engine::BoxCollider>()->layer = engine::Layers::Enemy;
    dummy.AddComponent<kits::Health>().team = kits::Team::Enemy;
    WalkPlayerTo(0);
    // Places the foe 4 units in front of the player, and the two frames that follow let the scene
    // take in the move before the lock is asked for.
    dummy.GetTransform().SetPosition({0, 0.05f, 4});
    world->RunFrames(2);
    guide->ShowLockOnTutorial();
    input->SetLockInput(true);

    guide->OnClick_PressLockOnButton();
    world->RunFrames(2);
    EXPECT_FALSE(lockOnCard->ActiveSelf());
    EXPECT_FALSE(input->IsInputLocked());
    EXPECT_TRUE(lockOn->isAutoLock);
    EXPECT_TRUE(lockOn->IsLocked());
}

TEST_F(TutorialMenuManagerTest, TheLockOnToggleSwitchesOffFirstThenOn) {
    // The first press switches off, so the lock has to be on beforehand for that to be visible.
    lockOn->AutoLockTrigger();
    ASSERT_TRUE(lockOn->isLockingOn);

    guide->OnClick_PressLockOnGameplay();
    EXPECT_FALSE(lockOn->isLockingOn);
    // LockOn is the opposite of the lock's own state: true after the press that released the lock,
    // false after the one that took it again.
    EXPECT_TRUE(guide->LockOn);

    guide->OnClick_PressLockOnGameplay();
    EXPECT_TRUE(lockOn->isLockingOn);
    EXPECT_FALSE(guide->LockOn);
}

}  // namespace
}  // namespace game
