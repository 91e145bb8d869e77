// The team-battle mode: the arena in the DefendTheBase scene, switched on by mode 3, with its
// two warbands fighting on their own under the circling spectator camera, and that camera alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core_world.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/core/constants.h"
#include "game/gameplay/player_spawner_menu_manager.h"
#include "game/gameplay/spectator_orbit.h"
#include "gameplay_world.h"
#include "kits/controller/health.h"
#include "temp_dir.h"

namespace game {
namespace {

class TeamBattleTest : public testing::GameplayTest {
  protected:
    // Collects the fighters of one team by their health components, which serves both to count a
    // side and to look for wounds.
    std::vector<kits::Health*> Side(kits::Team team) {
        std::vector<kits::Health*> side;
        for (kits::Health* health : world->FindObjectsOfType<kits::Health>()) {
            if (health->team == team) side.push_back(health);
        }
        return side;
    }

    // True as soon as one fighter is below full health. An empty side counts as unhurt.
    static bool AnyHurt(const std::vector<kits::Health*>& side) {
        for (const kits::Health* health : side) {
            if (health->GetCurrentHealth() < static_cast<float>(health->maxHealth)) return true;
        }
        return false;
    }
};

TEST_F(TeamBattleTest, TheArenaComesUpWithNothingInFrontOfItAndNobodySpawned) {
    Arrive("DefendTheBase", 3, 0);
    EXPECT_TRUE(Shown("Levels/TeamBattle"));
    EXPECT_FALSE(Shown("Levels/DefendTheBase"));
    // The HUD must also name the arena as its current level, not just have it switched on.
    EXPECT_EQ(Hud().currentlyActiveLevel->GetGameObject().GetPath(), "Levels/TeamBattle");
    for (const char* panel : {"HudCanvas/Briefing/Story", "HudCanvas/Briefing/DefendTheBase",
                              "HudCanvas/Briefing/Zombie", "HudCanvas/PlayerControls",
                              "HudCanvas/Timer", "HudCanvas/GameOver"}) {
        EXPECT_FALSE(Shown(panel)) << panel;
    }
    // Nobody plays in this mode, so the spawner must hold no current player, and the main camera
    // must be the one that orbits.
    EXPECT_EQ(Get("HudCanvas").GetComponent<PlayerSpawnerMenuManager>()->currentPlayer.Get(),
              nullptr);
    engine::Camera* camera = engine::Camera::Main(*world);
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->GetComponent<SpectatorOrbit>(), nullptr);
    EXPECT_EQ(Side(kits::Team::Player).size(), 5u);
    EXPECT_EQ(Side(kits::Team::Enemy).size(), 5u);
}

TEST_F(TeamBattleTest, BothWarbandsDrawBloodWithinTenSecondsAndTheGameGoesOn) {
    Arrive("DefendTheBase", 3, 0);
    // The sides are gathered once, before the fight, so the checks before and after look at the
    // same fighters.
    const std::vector<kits::Health*> dunmarrow = Side(kits::Team::Player);
    const std::vector<kits::Health*> wolves = Side(kits::Team::Enemy);
    // Everyone starts at full health, so any wound found later was dealt during the ten seconds.
    EXPECT_FALSE(AnyHurt(dunmarrow));
    EXPECT_FALSE(AnyHurt(wolves));
    RunSeconds(10);
    EXPECT_TRUE(AnyHurt(dunmarrow));
    EXPECT_TRUE(AnyHurt(wolves));
    EXPECT_FALSE(Shown("HudCanvas/GameOver"));
    EXPECT_FALSE(Constants::isGameOver);
}

// Mode 4 loads the same scene, so this shows that the mode, not the scene, brings up the arena and
// its camera.
TEST_F(TeamBattleTest, OtherModesLeaveTheArenaOff) {
    Arrive("DefendTheBase", 4, 0);
    EXPECT_FALSE(Shown("Levels/TeamBattle"));
    EXPECT_NE(engine::Camera::Main(*world)->GetGameObject().GetName(), "SpectatorCamera");
}

// Tests the orbit without loading the battle scene: an empty world, a centre and a camera object.
// The centre lies away from the origin, so an orbit that ignored it would fail the distance
// checks.
class SpectatorOrbitTest : public ::testing::Test {
  protected:
    SpectatorOrbitTest() {
        testing::RegisterSceneTypes();
        centre = &world->CreateObject("Centre");
        centre->GetTransform().SetPosition({10, 2, -5});
        engine::Object& camera = world->CreateObject("Camera");
        orbit = &camera.AddComponent<SpectatorOrbit>();
        orbit->center = centre;
        orbit->radius = 12;
        orbit->height = 6;
        orbit->lookHeight = 1;
        // At 9 degrees a second a full turn takes 40 seconds.
        orbit->degreesPerSecond = 9;
    }

    glm::vec3 Position() const { return orbit->GetTransform().GetPosition(); }

    // Where the camera stands on its circle, in degrees as the orbit counts them.
    float Bearing() const {
        const glm::vec3 offset = Position() - centre->GetTransform().GetPosition();
        return std::fmod(glm::degrees(std::atan2(-offset.x, -offset.z)) + 360.0f, 360.0f);
    }

    testing::TempDir dir;
    testing::CoreWorld world{dir.Path()};
    engine::Object* centre = nullptr;
    SpectatorOrbit* orbit = nullptr;
};

TEST_F(SpectatorOrbitTest, CirclesAtItsDistanceAndHeightLookingAtTheCentreOnGameTime) {
    world->Step();
    EXPECT_NEAR(Bearing(), 0, 0.5f);
    // Ten seconds at 9 degrees each make 90.
    world->RunSeconds(10);
    EXPECT_NEAR(Bearing(), 90, 0.5f);
    const glm::vec3 offset = Position() - centre->GetTransform().GetPosition();
    EXPECT_NEAR(glm::length(glm::vec2(offset.x, offset.z)), 12, 1e-3f);
    EXPECT_NEAR(offset.y, 6, 1e-3f);
    // The view aims at the look height, one unit above the centre, not at the centre itself. A dot
    // product above 0.9999 allows less than one degree of error.
    const glm::vec3 toTarget =
        glm::normalize(centre->GetTransform().GetPosition() + glm::vec3(0, 1, 0) - Position());
    EXPECT_GT(glm::dot(orbit->GetTransform().Forward(), toTarget), 0.9999f);

    // Paused, the view holds still.
    world->GetTime().timeScale = 0;
    // Five seconds of unscaled time would have carried the camera another 45 degrees.
    world->RunSeconds(5);
    EXPECT_NEAR(Bearing(), 90, 0.5f);
    world->GetTime().timeScale = 1;
    // The remaining 270 degrees take 30 seconds, which closes the circle.
    world->RunSeconds(30);
    EXPECT_NEAR(Bearing(), 0, 0.5f) << "a full turn comes round";
}

// Losing the centre must leave the camera exactly where it was put and log a warning, instead of
// circling some default point.
TEST_F(SpectatorOrbitTest, WithNothingToCircleItSaysSoAndStaysPut) {
    orbit->center = nullptr;
    orbit->GetTransform().SetPosition({1, 2, 3});
    engine::LogCapture log;
    world->RunSeconds(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no center"));
    EXPECT_NEAR(glm::distance(Position(), glm::vec3(1, 2, 3)), 0, 1e-5f);
}

}  // namespace
}  // namespace game
