/*
 * Walks a body into tutorial zones and checks what the zone, the overlay and the input lock do
 * together. The fixture supplies the guide and its prompt cards; a test places a zone, picks its
 * type, runs a frame and then moves the body in. A prompting zone raises a card through the guide,
 * locks input and switches itself off, and pressing the card's button later frees the player.
 */
#include "game/player/tutorial_trigger.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input_system.h"
#include "tutorial_world.h"

namespace game {
namespace {

using testing::TutorialWorldTest;

class TutorialTriggerTest : public TutorialWorldTest {};

TEST_F(TutorialTriggerTest, ACrouchZoneHoldsThePlayerUntilTheCrouchButtonThenGoes) {
    TutorialTrigger& zone = PlaceTrigger<TutorialTrigger>("CrouchZone", 0);
    zone.triggerType = TutorialTriggerType::Crouch;
    world->RunFrames(1);
    WalkPlayerTo(0);
    EXPECT_TRUE(log.Contains("Crouch"));
    EXPECT_TRUE(crouchCard->ActiveSelf());
    EXPECT_TRUE(input->IsInputLocked());
    EXPECT_FALSE(zone.GetGameObject().ActiveSelf());

    // Held: the stick does nothing while the card is up.
    glm::vec3 before = player->GetTransform().GetPosition();
    engine::InputSystem::Of(*world).SetAxis("Vertical", 1);
    Seconds(1);
    // The stick is let go before the button is pressed, since a value left at 1 would move the
    // player once input is unlocked.
    engine::InputSystem::Of(*world).SetAxis("Vertical", 0);
    EXPECT_NEAR(player->GetTransform().GetPosition().z, before.z, 0.01f);
    EXPECT_NEAR(player->GetTransform().GetPosition().x, before.x, 0.01f);
    EXPECT_FALSE(body->IsCrouching());

    guide->OnClick_PressCrouchButton();
    world->RunFrames(2);
    EXPECT_TRUE(body->IsCrouching());
    EXPECT_FALSE(input->IsInputLocked());
    EXPECT_FALSE(crouchCard->ActiveSelf());
}

// type is a plain int so that 2, which raises no prompt, fits the same table; logLine is read only
// when prompts is true.
struct ZoneCase {
    int type;
    std::string logLine;
    bool prompts;
};

TEST(TutorialTriggerZones, EachTypeShowsItsPromptAndOthersDoNothing) {
    for (const ZoneCase& row :
         {ZoneCase{0, "Crouch", true}, ZoneCase{1, "LockOn", true}, ZoneCase{2, "", false}}) {
        SCOPED_TRACE(row.type);
        // gtest's Test is abstract, so the empty TestBody lets the fixture be built by hand, one
        // new world per row. Only constructors run this way, not SetUp.
        struct World : TutorialWorldTest {
            void TestBody() override {}
        } w;
        TutorialTrigger& zone = w.PlaceTrigger<TutorialTrigger>("Zone", 0);
        zone.triggerType = static_cast<TutorialTriggerType>(row.type);
        w.world->RunFrames(1);
        w.WalkPlayerTo(0);
        EXPECT_EQ(w.crouchCard->ActiveSelf(), row.type == 0);
        EXPECT_EQ(w.lockOnCard->ActiveSelf(), row.type == 1);
        EXPECT_EQ(w.input->IsInputLocked(), row.prompts);
        EXPECT_EQ(zone.GetGameObject().ActiveSelf(), !row.prompts);
        if (row.prompts) {
            EXPECT_TRUE(w.log.Contains(row.logLine));
        }
        EXPECT_FALSE(w.jumpCard->ActiveSelf());
    }
}

TEST_F(TutorialTriggerTest, OnlyThePlayerSetsAZoneOff) {
    TutorialTrigger& zone = PlaceTrigger<TutorialTrigger>("Zone", 0);
    world->RunFrames(1);
    engine::Object& horse = MakeBody("Horse", "Horse");
    MoveTo(horse, 0);
    EXPECT_FALSE(crouchCard->ActiveSelf());
    EXPECT_TRUE(zone.GetGameObject().ActiveSelf());
}

TEST_F(TutorialTriggerTest, WithoutARunningGuideAZoneLeavesThePlayerFree) {
    TutorialTrigger& zone = PlaceTrigger<TutorialTrigger>("CrouchZone", 0);
    // With no active guide there is no card button to end a lock, so the zone has to stay armed
    // and leave input alone.
    guide->GetGameObject().SetActive(false);
    world->RunFrames(1);
    WalkPlayerTo(0);
    EXPECT_FALSE(input->IsInputLocked());
    EXPECT_TRUE(zone.GetGameObject().ActiveSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no tutorial guide"));
}

}  // namespace
}  // namespace game
