// The level's register of story enemies and companions: kill reports, the win by killing, the
// countdown to a number of enemies left, and the losses by a death, in the small trigger world
// (HUD with its end screen, the enemy register, preferences in memory).
#include "game/gameplay/enemy_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"
#include "trigger_world.h"

namespace game {
namespace {

// Counts both events by listener, so a test can tell a last kill (deadRaised) from a reached
// countdown (afterRaised), and can also tell that an event was raised once and not twice.
class EnemyManagerTest : public testing::TriggerWorldTest {
  protected:
    EnemyManagerTest() {
        // onEnemyDead is static and outlives any one manager, so its subscription needs a token to
        // be taken back. afterEnemyDead belongs to the enemies instance and gets no such removal.
        token_ = EnemyManager::onEnemyDead.Add([this] { ++deadRaised; });
        enemies->afterEnemyDead.AddListener([this] { ++afterRaised; });
    }
    // The subscribed lambda holds this fixture's address. Left in the static event, it would write
    // to a destroyed counter when a later test raises it.
    ~EnemyManagerTest() override { EnemyManager::onEnemyDead.Remove(token_); }

    // Returns the objects in the order they were registered, so band[i] is "Raider" plus i and
    // tests can pick whom to kill.
    std::vector<engine::Object*> Register(int count) {
        std::vector<engine::Object*> band;
        for (int i = 0; i < count; ++i) {
            band.push_back(&MakeObject("Raider" + std::to_string(i)));
            enemies->AddEnemy(band.back());
        }
        return band;
    }

    static int Kills() { return PlayerPrefsManager::GetTotalEnemyKilled(); }
    // A win needs both flags. isGameOver is no part of it, so tests that care about a loss check
    // that flag separately.
    static bool Won() { return Constants::isLevelMode && Constants::isPlayerWin; }

    int deadRaised = 0;
    int afterRaised = 0;

  private:
    engine::StaticEvent<>::Token token_ = 0;
};

struct LastKillCase {
    const char* name;
    bool checkPoints;
    bool wins;
};

class LastKillTest : public EnemyManagerTest, public ::testing::WithParamInterface<LastKillCase> {};

TEST_P(LastKillTest,
       TheLastRegisteredEnemyWinsOnlyALevelWithoutCheckpointsAndAlwaysRaisesTheEvent) {
    const LastKillCase& c = GetParam();
    enemies->checkPoints = c.checkPoints;
    // Starting from 7 shows that kills are added to the stored total: two reports give 9, the
    // third gives 10.
    PlayerPrefsManager::SetTotalEnemyKilled(7);
    std::vector<engine::Object*> band = Register(3);

    // The middle one falls first, so removal has to go by the object and not by its place in the
    // list.
    enemies->EnemyKilled(band[1]);
    enemies->EnemyKilled(band[0]);
    EXPECT_FALSE(Won()) << "one is still standing";
    EXPECT_EQ(deadRaised, 0);
    EXPECT_EQ(Kills(), 9);

    enemies->EnemyKilled(band[2]);
    EXPECT_TRUE(enemies->currentEnemies.empty());
    EXPECT_EQ(Kills(), 10) << "exactly the registered kills are counted";
    EXPECT_EQ(deadRaised, 1);
    EXPECT_EQ(Won(), c.wins);
    EXPECT_FALSE(Constants::isGameOver);
    // The two waits bracket the three-second delay of the end screen: nothing at 2.9 s, and at 3.1
    // s it is up only in the case that wins.
    Seconds(2.9);
    EXPECT_FALSE(EndScreenShown());
    Seconds(0.2);
    EXPECT_EQ(EndScreenShown(), c.wins);
    // The list did reach 0, which is also the default enemiesLeft, but without CheckZeroEnemies
    // the countdown event stays silent.
    EXPECT_EQ(afterRaised, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LastKillTest,
                         ::testing::Values(LastKillCase{"WonByKilling", false, true},
                                           LastKillCase{"WonByFlags", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Four enemies are killed one by one with the mark at 2. The counts left run 3, 2, 1, 0: the
// countdown event comes at exactly 2, nothing comes at 1, and the ordinary win comes at 0.
TEST_F(EnemyManagerTest, ReachingEnemiesLeftRaisesAfterEnemyDeadInsteadOfAnythingElse) {
    enemies->CheckZeroEnemies = true;
    enemies->enemiesLeft = 2;
    std::vector<engine::Object*> band = Register(4);

    enemies->EnemyKilled(band[0]);
    EXPECT_EQ(afterRaised, 0) << "three are left";
    enemies->EnemyKilled(band[1]);
    EXPECT_EQ(afterRaised, 1);
    EXPECT_EQ(deadRaised, 0);
    EXPECT_FALSE(Won());
    EXPECT_EQ(Kills(), 2);

    enemies->EnemyKilled(band[2]);
    EXPECT_EQ(afterRaised, 1) << "one left is not the count watched for";
    EXPECT_EQ(deadRaised, 0);
    EXPECT_FALSE(Won());

    // Past the count, the last one still wins.
    enemies->EnemyKilled(band[3]);
    EXPECT_EQ(afterRaised, 1);
    EXPECT_EQ(deadRaised, 1);
    EXPECT_TRUE(Won());
}

// With the mark at 0 the countdown and the last kill fall on the same report. The countdown is
// served first and ends the handling, so neither onEnemyDead nor the win follows.
TEST_F(EnemyManagerTest, EnemiesLeftAtZeroTakesTheLastKillForItsEventAndDoesNotWin) {
    enemies->CheckZeroEnemies = true;
    enemies->enemiesLeft = 0;
    std::vector<engine::Object*> band = Register(1);
    enemies->EnemyKilled(band[0]);
    EXPECT_EQ(afterRaised, 1);
    EXPECT_EQ(deadRaised, 0);
    EXPECT_FALSE(Won());
    Seconds(4);
    EXPECT_FALSE(EndScreenShown());
}

struct StrangerCase {
    const char* name;
    int registered;  // registered enemies still standing
    bool wins;
};

class StrangerTest : public EnemyManagerTest, public ::testing::WithParamInterface<StrangerCase> {};

// The check for an empty list runs even when the reported object was not in it. With nobody
// registered a stranger's death therefore wins the level, while with two standing it changes
// nothing.
TEST_P(StrangerTest, AnUnregisteredDeathCountsNothingButStillChecksWhatIsLeft) {
    const StrangerCase& c = GetParam();
    Register(c.registered);
    engine::Object& stranger = MakeObject("Stranger");
    // The capture has to be in place before the report, because the log lines checked below are
    // written while EnemyKilled runs.
    engine::LogCapture log;

    enemies->EnemyKilled(&stranger);
    EXPECT_EQ(Kills(), 0);
    EXPECT_EQ(static_cast<int>(enemies->currentEnemies.size()), c.registered);
    EXPECT_TRUE(log.Contains("CheckZeroEnemies: false"));
    EXPECT_TRUE(log.Contains("enemiesLeft: 0"));
    EXPECT_EQ(Won(), c.wins);
    EXPECT_EQ(deadRaised, c.wins ? 1 : 0);
    Seconds(3.1);
    EXPECT_EQ(EndScreenShown(), c.wins);
}

INSTANTIATE_TEST_SUITE_P(Cases, StrangerTest,
                         ::testing::Values(StrangerCase{"NobodyRegistered", 0, true},
                                           StrangerCase{"BandStillStanding", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second report finds band[0] already gone and is treated like a stranger's death. Two enemies
// are needed here: with only one, the list would be empty at the second report and the win check
// would pass again.
TEST_F(EnemyManagerTest, ADeadEnemyReportedTwiceIsCountedOnce) {
    std::vector<engine::Object*> band = Register(2);
    enemies->EnemyKilled(band[0]);
    enemies->EnemyKilled(band[0]);
    EXPECT_EQ(Kills(), 1);
    ASSERT_EQ(enemies->currentEnemies.size(), 1u);
    EXPECT_EQ(enemies->currentEnemies.front().Get(), band[1]);
    EXPECT_FALSE(Won());
}

struct LossCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the case list capture nothing.
    // PlayerKilled ignores the companion, CompanionKilled is given it.
    void (*die)(EnemyManager&, engine::Object&);
};

class LossTest : public EnemyManagerTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(LossTest, ADeathMarksTheLevelLostAndOpensNothing) {
    engine::Object& companion = MakeObject("Companion");
    enemies->AddCompanion(&companion);
    // Set beforehand so the test sees the death clear a win flag, not merely leave it false.
    Constants::isPlayerWin = true;
    GetParam().die(*enemies, companion);
    EXPECT_TRUE(Constants::isGameOver);
    EXPECT_FALSE(Constants::isPlayerWin);
    Seconds(5);
    EXPECT_FALSE(EndScreenShown()) << "the death's own handling opens the end screen";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LossTest,
    ::testing::Values(
        LossCase{"Player", [](EnemyManager& m, engine::Object&) { m.PlayerKilled(); }},
        LossCase{"Companion", [](EnemyManager& m, engine::Object& c) { m.CompanionKilled(&c); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The kill is still counted and still raises onEnemyDead, but a loss already recorded blocks the
// win. Without that order of precedence a late kill would turn a lost level into a won one.
TEST_F(EnemyManagerTest, TheLastEnemyFallingAfterTheLevelWasLostLeavesItLost) {
    std::vector<engine::Object*> band = Register(1);
    enemies->PlayerKilled();
    enemies->EnemyKilled(band[0]);
    EXPECT_FALSE(Constants::isPlayerWin);
    EXPECT_TRUE(Constants::isGameOver);
    EXPECT_EQ(deadRaised, 1);
    EXPECT_EQ(Kills(), 1);
    Seconds(3.5);
    EXPECT_FALSE(EndScreenShown()) << "only the death's own handling opens the screen";
}

TEST_F(EnemyManagerTest, TheSceneEventWinsTheLevelThreeSecondsLater) {
    enemies->levelCompleteForEnemyManager();
    EXPECT_TRUE(Won());
    Seconds(2.9);
    EXPECT_FALSE(EndScreenShown());
    Seconds(0.2);
    EXPECT_TRUE(EndScreenShown());
}

TEST_F(EnemyManagerTest, TheNextSceneRegisterReplacesTheInstanceAndKeepsTheEventsSubscribers) {
    EXPECT_EQ(EnemyManager::instance.Get(), enemies);
    world->Destroy(enemies->GetGameObject());
    // One frame lets the destruction take effect before the instance is expected to read null.
    world->RunFrames(1);
    EXPECT_EQ(EnemyManager::instance.Get(), nullptr);

    // The new manager takes over the instance as soon as it is added, with no frame run in
    // between.
    EnemyManager& next = world->CreateObject("NextLevel").AddComponent<EnemyManager>();
    EXPECT_EQ(EnemyManager::instance.Get(), &next);
    engine::Object& raider = MakeObject("Raider");
    next.AddEnemy(&raider);
    next.EnemyKilled(&raider);
    // The fixture subscribed before the first manager was destroyed, so a count of 1 shows the
    // static event kept its listener across the change.
    EXPECT_EQ(deadRaised, 1);
}

TEST_F(EnemyManagerTest, WithoutAHudADeathIsLoggedAsASetUpErrorOfTheScene) {
    world->Destroy(hud->GetGameObject());
    world->RunFrames(1);
    engine::LogCapture log;
    enemies->PlayerKilled();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no HudMenuManager"));
}

}  // namespace
}  // namespace game
