/*
 * Plays a level from arrival to riding: it starts the game, finds the spawned player's horse
 * through the rider component, pushes the vertical axis for three seconds and measures how far the
 * horse went.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/input/input_system.h"
#include "game/gameplay/player_spawner_menu_manager.h"
#include "gameplay_world.h"
#include "kits/horse/horse.h"
#include "kits/horse/horse_rider.h"

namespace game::testing {
namespace {

class RidingLevelTest : public GameplayTest {};

// A with-horse level starts the warrior in the saddle of a spawned horse, and the stick rides it.
TEST_F(RidingLevelTest, TheStickRidesTheSpawnedHorse) {
    Arrive("StoryOne_Levels", 1, 3);
    StartGame();
    // The player and the mount are looked up only after the game has had half a second to run.
    RunSeconds(0.5);
    auto* spawner = PlayerSpawnerMenuManager::instance.Get();
    ASSERT_NE(spawner, nullptr);
    auto* rider = spawner->currentPlayer->GetComponent<kits::HorseRider>();
    ASSERT_NE(rider, nullptr);
    ASSERT_TRUE(rider->IsMounted());
    kits::Horse* horse = rider->GetHorse();
    ASSERT_NE(horse, nullptr);
    const glm::vec3 start = horse->GetTransform().GetPosition();
    engine::InputSystem::Of(*world).SetAxis("Vertical", 1);
    RunSeconds(3);
    engine::InputSystem::Of(*world).SetAxis("Vertical", 0);
    glm::vec3 moved = horse->GetTransform().GetPosition() - start;
    // Height is dropped so that settling onto the ground or climbing a slope does not count as
    // riding.
    moved.y = 0;
    EXPECT_GT(glm::length(moved), 3.0f);
}

}  // namespace
}  // namespace game::testing
