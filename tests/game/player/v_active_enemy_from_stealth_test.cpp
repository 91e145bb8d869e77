/*
 * Checks a zone that wakes a sneaking enemy: when the player walks in, it writes four detection
 * values to the AI, hides the stealth trigger and turns itself off. The fixture starts the AI with
 * small values, and each test walks a body into the zone and compares the AI with either those
 * sneaking numbers or the released ones.
 */
#include "game/player/v_active_enemy_from_stealth.h"

#include <gtest/gtest.h>

#include "kits/controller/ai/ai_fighter.h"
#include "kits/controller/character_control.h"
#include "marker_world.h"

namespace game {
namespace {

class StealthZoneTest : public testing::MarkerTest {
  protected:
    StealthZoneTest() {
        engine::Object& sentry = Enemy("Sentry", {0, 0, 8});
        sentry.AddComponent<kits::CharacterControl>();
        ai = &sentry.AddComponent<kits::AIFighter>();
        // These four differ from what release writes by default (95, 5, 3.5 and 5), so a field
        // that was not written shows up.
        ai->fieldOfView = 10;
        ai->maxDetectDistance = 1;
        ai->minDetectDistance = 0.5f;
        ai->distanceToLostTarget = 2;
        hidingSpot = &world->CreateObject("StealthTrigger", &sentry);
        zone = &Zone("WakeZone", {0, 1, 0}, {6, 2, 2});
        release = &zone->AddComponent<vActiveEnemyFromStealth>();
        release->stealthTrigger = hidingSpot;
        release->characterAI = ai;
    }

    void ExpectAsSneaking() {
        EXPECT_EQ(ai->fieldOfView, 10);
        EXPECT_EQ(ai->maxDetectDistance, 1);
        EXPECT_EQ(ai->minDetectDistance, 0.5f);
        EXPECT_EQ(ai->distanceToLostTarget, 2);
    }

    kits::AIFighter* ai = nullptr;
    engine::Object* hidingSpot = nullptr;
    engine::Object* zone = nullptr;
    vActiveEnemyFromStealth* release = nullptr;
};

TEST_F(StealthZoneTest, ThePlayerComingCloseGivesTheAIItsDetectionBackOnce) {
    Walk({0, 0, 0});
    EXPECT_EQ(ai->fieldOfView, 95.0f);
    EXPECT_EQ(ai->maxDetectDistance, 5);
    EXPECT_EQ(ai->minDetectDistance, 3.5f);
    EXPECT_EQ(ai->distanceToLostTarget, 5);
    EXPECT_FALSE(hidingSpot->ActiveSelf());
    EXPECT_FALSE(zone->ActiveSelf());

    // Fired once: the next visit finds no zone to trip.
    ai->fieldOfView = 10;
    // Leaving to z = -6 and coming back makes a second entry; a zone still active would write 95
    // over the 10.
    Walk({0, 0, -6});
    Walk({0, 0, 0});
    EXPECT_EQ(ai->fieldOfView, 10);
}

TEST_F(StealthZoneTest, ItWritesTheValuesSetInTheScene) {
    // All four numbers differ from both the sneaking values and the defaults, so neither can pass
    // for them.
    release->fieldOfView = 60;
    release->maxDetectDistance = 12;
    release->minDetectDistance = 2;
    release->distanceToLostTarget = 20;
    Walk({0, 0, 0});
    EXPECT_EQ(ai->fieldOfView, 60.0f);
    EXPECT_EQ(ai->maxDetectDistance, 12);
    EXPECT_EQ(ai->minDetectDistance, 2);
    EXPECT_EQ(ai->distanceToLostTarget, 20);
}

TEST_F(StealthZoneTest, AnotherBodyWalkingInLeavesTheEnemyHidden) {
    engine::CharacterController& stranger = Body("Horse", "Untagged", {3, 0, -6});
    Walk(stranger, {0, 0, 0});
    ExpectAsSneaking();
    EXPECT_TRUE(hidingSpot->ActiveSelf());
    EXPECT_TRUE(zone->ActiveSelf());
}

}  // namespace
}  // namespace game
