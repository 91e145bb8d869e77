// Deaths reported to the level by the real templates: the warriors the player plays, the
// companions the levels spawn and the story enemies the levels place. Each is built as the
// spawner builds it in the small trigger world (HUD with its end screen, the enemy register),
// then killed through its Health.
#include "game/gameplay/death_reporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/prefab.h"
#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/enemy_manager.h"
#include "game/gameplay/main_enemy.h"
#include "game/player/lock_on_indicator.h"
#include "game/player/mini_map_activator.h"
#include "kits/controller/health.h"
#include "kits/minimap/register_minimap_types.h"
#include "trigger_world.h"

namespace game {
namespace {

class DeathReportTest : public testing::TriggerWorldTest {
  protected:
    DeathReportTest() { kits::RegisterMinimapTypes(); }

    // A copy of the template away from the test's own warrior, started.
    engine::Object& Spawn(const std::string& path, float x) {
        engine::Object& copy =
            world->Instantiate(engine::AssetRef<engine::Prefab>(path, &world->GetAssets()),
                               glm::vec3(x, 0.05f, 20), glm::quat(1, 0, 0, 0));
        // The tests look for the copy in the register right after Spawn returns, so these two
        // frames have to be enough for its start-up to put it there.
        world->RunFrames(2);
        return copy;
    }

    // The damage is meant to exceed the health of whatever template is used. Callers check the
    // level's flags without running a frame in between, so the death has to be reported within
    // this call.
    static void Kill(engine::Object& fighter) {
        fighter.GetComponent<kits::Health>()->TakeDamage(100000);
    }

    // Compares addresses, not names, and searches the enemies alone; a registered companion gives
    // false here.
    bool Registered(const engine::Object& enemy) const {
        return std::any_of(enemies->currentEnemies.begin(), enemies->currentEnemies.end(),
                           [&](const auto& each) { return each.Get() == &enemy; });
    }
};

// One row of the loss table. The mode and the presence of the register are set up before the
// fighter is spawned, and loses is the expected outcome for both the flags and the end screen.
struct LossCase {
    const char* name;
    const char* path;
    int mode;
    bool withRegister;
    bool loses;
};

class DeathLossTest : public DeathReportTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(DeathLossTest,
       ThePlayersOrARegisteredCompanionsDeathLosesAndTheEndScreenFollowsInTwoSeconds) {
    const LossCase& c = GetParam();
    PlayerPrefsManager::SetMode(c.mode);
    // The register goes before the fighter is spawned, and the extra frame lets the removal
    // finish, so the fighter starts in a level that has none.
    if (!c.withRegister) {
        world->Destroy(enemies->GetGameObject());
        world->RunFrames(1);
    }
    engine::Object& fallen = Spawn(c.path, 10);
    // Set to true beforehand so that both outcomes show: a loss has to clear the flag, and a death
    // that does not count has to leave it alone.
    Constants::isPlayerWin = true;

    Kill(fallen);
    EXPECT_EQ(Constants::isGameOver, c.loses);
    EXPECT_EQ(Constants::isPlayerWin, !c.loses);
    // The two waits look at 1.9 s and 2.1 s, on either side of the two second delay. In the rows
    // without a loss the screen has to stay hidden at both.
    Seconds(1.9);
    EXPECT_FALSE(EndScreenShown());
    Seconds(0.2);
    EXPECT_EQ(EndScreenShown(), c.loses);
}

// The rows show that a warrior's death loses with or without the register and in mode 1 as well as
// mode 4, while a companion's loses in mode 1 with the register present. The row name becomes part
// of the test name, where GoogleTest accepts letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeathLossTest,
    ::testing::Values(
        LossCase{"WarriorOnFoot", "prefabs/Warrior_OnFoot_1.prefab.json", 1, true, true},
        LossCase{"WarriorRiding", "prefabs/Warrior_Horse_3.prefab.json", 1, true, true},
        LossCase{"WarriorInALevelWithoutRegister", "prefabs/Warrior_OnFoot_0.prefab.json", 1, false,
                 true},
        LossCase{"WarriorDefendingTheBase", "prefabs/Warrior_OnFoot_2.prefab.json", 4, true, true},
        LossCase{"RegisteredCompanion", "prefabs/Companion_0.prefab.json", 1, true, true},
        LossCase{"CompanionOutsideTheFirstStoryMode", "prefabs/Companion_1.prefab.json", 4, true,
                 false},
        LossCase{"CompanionInALevelWithoutRegister", "prefabs/Companion_2.prefab.json", 1, false,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeathReportTest, EveryCompanionTemplateRegistersInTheFirstStoryMode) {
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The copies stand at x = 0, 4 and 8, so they do not start inside one another.
        engine::Object& companion =
            Spawn("prefabs/Companion_" + std::to_string(i) + ".prefab.json", 4.0f * i);
        EXPECT_TRUE(enemies->IsRegisteredCompanion(companion));
        ASSERT_NE(companion.GetComponent<MiniMapActivator>(), nullptr);
    }
    EXPECT_EQ(enemies->currentCompanion.size(), 3u);
    EXPECT_TRUE(enemies->currentEnemies.empty());
}

// The name serves both as the template's file name and as the test's suffix; leader says whether
// the template has to carry a MainEnemy.
struct StoryEnemyCase {
    const char* name;
    bool leader;
};

class StoryEnemyTest : public DeathReportTest,
                       public ::testing::WithParamInterface<StoryEnemyCase> {};

TEST_P(StoryEnemyTest, AStoryEnemyRegistersWithTheLevelAndItsDeathIsCountedThere) {
    const StoryEnemyCase& c = GetParam();
    // A second entry keeps the register from running empty when the spawned enemy dies, which
    // separates counting a death from winning the level.
    engine::Object& other = MakeObject("OtherRaider");
    enemies->AddEnemy(&other);
    engine::Object& enemy =
        Spawn(std::string("prefabs/enemies/story/") + c.name + ".prefab.json", 10);
    ASSERT_TRUE(Registered(enemy));
    EXPECT_EQ(enemy.GetComponent<MainEnemy>() != nullptr, c.leader);
    auto* indicator = enemy.GetComponent<LockOnIndicator>();
    ASSERT_NE(indicator, nullptr);
    // The marker has to exist, hang under this very enemy and start out hidden.
    ASSERT_NE(indicator->indicator.Get(), nullptr);
    EXPECT_EQ(indicator->indicator->GetParent(), &enemy);
    EXPECT_FALSE(indicator->indicator->ActiveSelf());

    Kill(enemy);
    EXPECT_FALSE(Registered(enemy));
    EXPECT_EQ(PlayerPrefsManager::GetTotalEnemyKilled(), 1);
    EXPECT_FALSE(Constants::isPlayerWin) << "another raider still stands";

    // The other raider is reported to the register by hand instead of being killed through Health.
    // It was the last entry, so this call is what has to bring the win.
    enemies->EnemyKilled(&other);
    EXPECT_TRUE(Constants::isPlayerWin);
}

INSTANTIATE_TEST_SUITE_P(Templates, StoryEnemyTest,
                         ::testing::Values(StoryEnemyCase{"raider", false},
                                           StoryEnemyCase{"brute", false},
                                           StoryEnemyCase{"archer", false},
                                           StoryEnemyCase{"captain", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeathReportTest, AStoryEnemyOutsideTheFirstStoryModeIsNotRegisteredAndItsDeathWinsNothing) {
    // The mode has to be chosen before the spawn, because the enemy registers, or does not, while
    // it starts up.
    PlayerPrefsManager::SetMode(4);
    engine::Object& other = MakeObject("OtherRaider");
    enemies->AddEnemy(&other);
    engine::Object& raider = Spawn("prefabs/enemies/story/raider.prefab.json", 10);
    EXPECT_FALSE(Registered(raider));
    Kill(raider);
    EXPECT_EQ(PlayerPrefsManager::GetTotalEnemyKilled(), 0);
    EXPECT_FALSE(Constants::isPlayerWin);
}

TEST_F(DeathReportTest, AnEnemyDyingInASceneWithoutRegisterSaysSoAndEndsNothing) {
    world->Destroy(enemies->GetGameObject());
    world->RunFrames(1);
    PlayerPrefsManager::SetMode(4);
    engine::Object& raider = Spawn("prefabs/enemies/story/brute.prefab.json", 10);
    // Capturing begins after the spawn, so a message logged while the template was starting cannot
    // satisfy the check below.
    engine::LogCapture log;
    Kill(raider);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no EnemyManager"));
    EXPECT_FALSE(Constants::isLevelMode);
    // Four seconds is twice the delay after which a loss shows the end screen, so a screen on its
    // way would be up by now.
    Seconds(4);
    EXPECT_FALSE(EndScreenShown());
}

}  // namespace
}  // namespace game
