// A spawn point's choice of path for the enemies made there, and the kill-count label.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/text.h"
#include "game/gameplay/enemy_spawner.h"
#include "game/gameplay/kill_counter.h"
#include "kits/waypoints/waypoint_mover.h"
#include "wave_world.h"

namespace game::testing {
namespace {

class EnemySpawnerTest : public WaveWorldTest {
  protected:
    // Uses the first spawn point of the wave world. The at() call throws if the list is empty,
    // instead of reading past it.
    EnemySpawner& Spawner() { return *waves->enemySpawnPoints.at(0)->GetComponent<EnemySpawner>(); }
};

TEST_F(EnemySpawnerTest, EachEnemyWalksARandomPathOfThePointWhichIsSwitchedOn) {
    EnemySpawner& spawner = Spawner();
    // -1 stands for no path chosen yet. After a choice the value is an index into pathManagers.
    EXPECT_EQ(spawner.randValue, -1);
    std::set<int> chosen;
    // Forty draws make a missing path very unlikely to be bad luck: with an even draw between two,
    // the chance is 2 in 2 to the power 40.
    for (int i = 0; i < 40; ++i) {
        engine::Object& enemy = PlaceEnemy();
        spawner.DecidePath(&enemy);
        ASSERT_GE(spawner.randValue, 0);
        ASSERT_LT(spawner.randValue, 2);
        chosen.insert(spawner.randValue);
        auto* mover = enemy.GetComponent<kits::WaypointMover>();
        kits::WaypointPath* path = spawner.pathManagers.at(spawner.randValue).Get();
        EXPECT_EQ(mover->pathContainer.Get(), path);
        EXPECT_TRUE(mover->IsMoving());
        EXPECT_TRUE(path->GetGameObject().ActiveSelf());
        // Removed at once, so each round starts without the enemies of the rounds before.
        world->DestroyImmediate(enemy);
    }
    EXPECT_EQ(chosen.size(), 2u) << "both paths come up";
}

TEST_F(EnemySpawnerTest, APointWithoutPathsWarnsAndTheEnemyStandsStill) {
    EnemySpawner& spawner = Spawner();
    spawner.pathManagers.clear();
    engine::Object& enemy = PlaceEnemy();
    spawner.DecidePath(&enemy);
    // With an empty list no index is drawn, so the value keeps its initial -1 and the mover is
    // never started.
    EXPECT_EQ(spawner.randValue, -1);
    EXPECT_FALSE(enemy.GetComponent<kits::WaypointMover>()->IsMoving());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no pathManagers"));
}

// The path is chosen and switched on whether or not the enemy can walk it. The missing mover costs
// only a warning, which names the object.
TEST_F(EnemySpawnerTest, AnEnemyWithoutAMoverIsReportedAndThePathStillComesOn) {
    EnemySpawner& spawner = Spawner();
    engine::Object& statue = world->CreateObject("Statue");
    spawner.DecidePath(&statue);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Statue has no WaypointMover"));
    EXPECT_TRUE(spawner.pathManagers.at(spawner.randValue)->GetGameObject().ActiveSelf());
}

struct CountRow {
    int value;
    const char* text;
};

TEST_F(EnemySpawnerTest, TheKillCounterShowsItsValueInDecimal) {
    auto& counter = world->CreateObject("KillCount").AddComponent<KillCounter>();
    counter.countText = &world->CreateObject("Label").AddComponent<engine::Text>();
    // The rows cover zero, a negative sign and a seven-digit number, which must appear without
    // grouping marks.
    for (const CountRow& row : {CountRow{0, "0"}, CountRow{7, "7"}, CountRow{125, "125"},
                                CountRow{-3, "-3"}, CountRow{1000000, "1000000"}}) {
        SCOPED_TRACE(row.text);
        counter.SetCounter(row.value);
        EXPECT_EQ(counter.countText->text, row.text);
    }
}

}  // namespace
}  // namespace game::testing
