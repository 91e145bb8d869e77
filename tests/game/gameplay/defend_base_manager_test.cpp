// The wave manager in the small wave game: its announcements, the pace and size of the waves,
// kills, overlapping waves, and the end of the game at the base.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/damage_manager.h"
#include "game/gameplay/enemy_spawner.h"
#include "game/player/player_ui_manager.h"
#include "kits/waypoints/waypoint_mover.h"
#include "wave_world.h"

namespace game::testing {
namespace {

// Tests see a change at the end of a frame, so measured times can be off by about this much; the
// timing checks widen their limits by it.
constexpr double kFrame = 1.0 / 60;

class DefendBaseManagerTest : public WaveWorldTest {
  protected:
    size_t Live() const { return waves->currenteEnemiesInWave.size(); }
    std::string Message() const { return instruction->instructionText->text; }
    bool MessageShown() const { return instruction->GetGameObject().ActiveInHierarchy(); }

    // Frames run until the wave list holds `count` enemies (false after `limit` seconds).
    bool RunUntilLive(size_t count, double limit = 30) {
        // Stops at the first frame that reaches the count, so the caller continues just after that
        // enemy appeared. The limit keeps a wave that stalls from hanging the test.
        const double end = Now() + limit;
        while (Live() < count && Now() < end) world->Step();
        return Live() >= count;
    }

    // Kills every live enemy of the wave with a head blow.
    void KillAll() {
        // Works on a copy because a kill takes the enemy out of the wave's list, and the last kill
        // starts the next wave; looping over the list itself would lose its place.
        const std::vector<engine::Ref<engine::Object>> live = waves->currenteEnemiesInWave;
        for (const auto& enemy : live) enemy->GetComponent<DamageManager>()->ApplyDamage(0);
    }
};

TEST_F(DefendBaseManagerTest, EnablingTheManagerStartsAtWaveOneAndHidesLockOnThroughTheStart) {
    EXPECT_EQ(waves->waveCounter, 1);
    EXPECT_FALSE(lockOnButton->ActiveSelf());
    // The level's set-up offers lock-on again on a level without horses.
    hud->playerUI->HideMoutButton();
    // Confirms that the call above really brought the button back; without this, the check after
    // StartGame would pass on a button that had simply stayed hidden.
    ASSERT_TRUE(lockOnButton->ActiveSelf());
    StartGame();
    EXPECT_FALSE(lockOnButton->ActiveSelf());
}

TEST_F(DefendBaseManagerTest, WaveOneSendsThreeEnemiesFirstAfterAboutFourSecondsThenEveryTwo) {
    // Delays and kinds are drawn at random, so the limits are tried with six seeds, each set
    // before its round starts.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        world->GetRandom().Seed(seed);
        if (seed > 1) {
            // Each round replays the start on a fresh manager state.
            for (const auto& enemy : waves->currenteEnemiesInWave) world->DestroyImmediate(*enemy);
            waves->currenteEnemiesInWave.clear();
            // Switching the object off and on runs its enabling step again, which puts the wave
            // counter back to one. The old enemies are already out of the list, so Live starts
            // from zero.
            waves->GetGameObject().SetActive(false);
            waves->GetGameObject().SetActive(true);
        }
        // The draws are counted from log lines further down, so lines from earlier rounds have to
        // go first.
        log.Clear();
        if (seed == 1) {
            StartGame();
        } else {
            // The world was already taken through its start in the first round, so later rounds
            // raise the start event directly.
            HudMenuManager::onGameStart.Raise();
        }
        const double started = Now();
        EXPECT_EQ(Message(), "Enemy Rush Wave 1");
        EXPECT_TRUE(MessageShown());
        EXPECT_EQ(waves->enemiesInCurrentWave, 3);

        std::vector<double> made;
        // At the slowest pace the third enemy comes at about 4 + 2 + 2 = 8 s. Watching for 12 s
        // leaves time for a wrong fourth one to appear and fail the count.
        while (Now() - started < 12) {
            const size_t before = Live();
            world->Step();
            if (Live() > before) made.push_back(Now() - started);
        }
        ASSERT_EQ(made.size(), 3u);
        // The first delay lies between 3.5 and 4 s, the later gaps between 1.5 and 2 s. With the
        // allowance for frames, a first enemy at 3.49 s passes and one at 4.1 s fails.
        EXPECT_GE(made[0], 3.5 - kFrame);
        EXPECT_LE(made[0], 4.0 + 2 * kFrame);
        for (size_t i = 1; i < made.size(); ++i) {
            EXPECT_GE(made[i] - made[i - 1], 1.5 - kFrame);
            EXPECT_LE(made[i] - made[i - 1], 2.0 + kFrame);
        }
        int draws = 0;
        // Each draw logs the kind it chose. The mix is random, so the lines of all three kinds are
        // added up and have to come to one per enemy.
        for (const char* kind : {"Normal Enemy", "Running Enemy", "Gaint Enemy"}) {
            for (const auto& line : log.Lines()) draws += line.find(kind) != std::string::npos;
        }
        EXPECT_EQ(draws, 3);
        for (const auto& enemy : waves->currenteEnemiesInWave) {
            auto* mover = enemy->GetComponent<kits::WaypointMover>();
            ASSERT_TRUE(mover->pathContainer);
            EXPECT_TRUE(mover->IsMoving());
            EXPECT_TRUE(mover->pathContainer->GetGameObject().ActiveSelf()) << "its path is on";
        }
    }
}

TEST_F(DefendBaseManagerTest, TheAnnouncementLeavesTheScreenTwoSecondsLater) {
    StartGame();
    ASSERT_TRUE(MessageShown());
    // Checks at 1.9 s and 2.1 s, so the message has to go within a tenth of a second of the two
    // second mark.
    Seconds(1.9);
    EXPECT_TRUE(MessageShown());
    Seconds(0.2);
    EXPECT_FALSE(MessageShown());
}

TEST_F(DefendBaseManagerTest, ClearingAWaveAnnouncesTheNextLargerOneAndRestartsTheClock) {
    engine::Object& reward = world->CreateObject("KillReward");
    auto& rewardAnimator = reward.AddComponent<engine::Animator>();
    waves->killedReward = &reward;
    StartGame();
    ASSERT_TRUE(RunUntilLive(3));
    // Lets the first announcement leave the screen and the countdown run down, so the new message
    // and the restarted clock can be told from the old ones.
    Seconds(5);
    // A baseline, because the first wave has its own announcement; the test then asks for exactly
    // one more sound.
    const int waveSounds = Voices(kWaveClip);

    // Copied before the first kill changes the list. KillAll takes its own copy afterwards and
    // finds the two enemies that are left.
    const std::vector<engine::Ref<engine::Object>> first = waves->currenteEnemiesInWave;
    first[0]->GetComponent<DamageManager>()->ApplyDamage(0);
    EXPECT_TRUE(rewardAnimator.GetTrigger("Play"));
    EXPECT_EQ(waves->enemiesKilledCounter, 1);
    EXPECT_EQ(waves->waveCounter, 1);
    KillAll();
    EXPECT_EQ(waves->enemiesKilledCounter, 3);
    EXPECT_EQ(waves->waveCounter, 2);
    EXPECT_EQ(Message(), "Intruders Wave 2");
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(Voices(kWaveClip), waveSounds + 1);
    const int size = waves->enemiesInCurrentWave;
    // Wave one had three enemies and the next is larger by one or two.
    EXPECT_TRUE(size == 4 || size == 5) << size;
    Seconds(0.1);
    // Three kills each gave 3 s; the countdown starts over at the level's 59 s on top of them.
    EXPECT_NEAR(TimeLeft(), 59 + 9 - 0.1, 0.03);

    ASSERT_TRUE(RunUntilLive(static_cast<size_t>(size)));
    // Four seconds is twice the longest gap between enemies in wave one, so a routine that overran
    // the wave's size would show up here.
    Seconds(4);
    EXPECT_EQ(Live(), static_cast<size_t>(size)) << "wave 2 holds exactly its size";
}

TEST_F(DefendBaseManagerTest, WavesGrowByOneOrTwoEachTime) {
    StartGame();
    int previous = 3;
    for (int wave = 2; wave <= 6; ++wave) {
        SCOPED_TRACE(wave);
        // By the last round the wave being cleared can hold 3 + 4 * 2 = 11 enemies. At wave one's
        // pace its ten gaps alone take up to 20 s, so the limit is raised above the default.
        ASSERT_TRUE(RunUntilLive(static_cast<size_t>(previous), 40));
        KillAll();
        EXPECT_EQ(waves->waveCounter, wave);
        EXPECT_EQ(Message(), "Intruders Wave " + std::to_string(wave));
        const int growth = waves->enemiesInCurrentWave - previous;
        EXPECT_TRUE(growth == 1 || growth == 2) << growth;
        previous = waves->enemiesInCurrentWave;
    }
}

TEST_F(DefendBaseManagerTest, AWaveClearedWhileSpawningStartsTheNextAndBothRoutinesKeepCreating) {
    StartGame();
    // One of three enemies is out when the wave is cleared, so the first routine is still running
    // when the second begins.
    ASSERT_TRUE(RunUntilLive(1));
    KillAll();
    ASSERT_EQ(waves->waveCounter, 2);
    const int size = waves->enemiesInCurrentWave;
    // The first routine made one and goes on to the new size; the second makes all of them.
    Seconds(15);
    // The first routine has already made one, now dead, and adds size - 1 more; the second adds
    // size. For a size of 4 that is 3 + 4 = 7 alive, for 5 it is 4 + 5 = 9.
    EXPECT_EQ(Live(), static_cast<size_t>(2 * size - 1));
    Seconds(5);
    EXPECT_EQ(Live(), static_cast<size_t>(2 * size - 1)) << "then both stop";
}

TEST_F(DefendBaseManagerTest, AnEnemyPlacedInTheSceneIsNoKillButItsDeathChecksTheWave) {
    StartGame();
    ASSERT_TRUE(RunUntilLive(1));
    // This enemy does not come from the manager, so it is missing from the wave's list, and its
    // death must not raise the kill counter.
    engine::Object& placed = PlaceEnemy({}, 8);
    placed.GetComponent<DamageManager>()->ApplyDamage(0);
    EXPECT_EQ(waves->enemiesKilledCounter, 0);
    EXPECT_EQ(waves->waveCounter, 1) << "the wave still has its enemy";

    KillAll();
    ASSERT_EQ(waves->enemiesKilledCounter, 1);
    ASSERT_EQ(waves->waveCounter, 2);
    // Between waves the list is empty, so a placed enemy's death moves on to the next wave.
    engine::Object& another = PlaceEnemy({}, 8);
    another.GetComponent<DamageManager>()->ApplyDamage(0);
    EXPECT_EQ(waves->enemiesKilledCounter, 1);
    // The counter of waves moved on without a kill being added: the check asks whether the list is
    // empty, not how many enemies the manager has sent.
    EXPECT_EQ(waves->waveCounter, 3);
}

TEST_F(DefendBaseManagerTest, AnEnemyReachingTheBaseEndsTheGameAsWonAndPaysForTheKills) {
    PlayerPrefsManager::SetCash(100);
    StartGame();
    ASSERT_TRUE(RunUntilLive(3));
    // The copy keeps the third enemy within reach as live[2] after the other two have left the
    // wave's list.
    const std::vector<engine::Ref<engine::Object>> live = waves->currenteEnemiesInWave;
    live[0]->GetComponent<DamageManager>()->ApplyDamage(0);
    // Uses hit zone 1 where the other blows use 0; this one has to kill as well, since two kills
    // are expected next.
    live[1]->GetComponent<DamageManager>()->ApplyDamage(1);
    ASSERT_EQ(waves->enemiesKilledCounter, 2);

    const double end = Now() + 60;
    while (!Constants::isDefendBaseMode && Now() < end) world->Step();
    // In these tests the flag turns true when the game ends at the base and is false until then,
    // so it reads as a sign of the end, not of the mode being played.
    ASSERT_TRUE(Constants::isDefendBaseMode) << "the last enemy walked in";
    EXPECT_TRUE(Constants::isPlayerWin);
    EXPECT_GT(live[2]->GetTransform().GetPosition().z, kBaseDistance - 2);
    // Looks at 0.9 s and 1.1 s, on either side of a one second delay before the menu opens.
    Seconds(0.9);
    EXPECT_FALSE(gameOverMenu->ActiveSelf());
    Seconds(0.2);
    ASSERT_TRUE(gameOverMenu->ActiveSelf());
    // The two kills pay 25 each on top of the 100 set at the beginning, so 150 is expected.
    EXPECT_EQ(PlayerPrefsManager::GetCash(), 100 + 2 * 25);
}

TEST_F(DefendBaseManagerTest, OnlyAColliderWithAHitZoneEndsTheGameAtTheBase) {
    // A body with the player's tag and a solid box, but no hit zone, is put right at the base. The
    // box is 1.8 high and centred at 0.9, so it stands on the ground.
    engine::Object& body = world->CreateObject("PlayerBody");
    body.SetTag("Player");
    auto& box = body.AddComponent<engine::BoxCollider>();
    box.size = {0.6f, 1.8f, 0.6f};
    box.center = {0, 0.9f, 0};
    body.GetTransform().SetPosition({0, 0, kBaseDistance});
    // Longer than the one second the menu takes to open, so an end set off by this body would be
    // visible.
    Seconds(2);
    EXPECT_FALSE(Constants::isDefendBaseMode);
    EXPECT_FALSE(Constants::isPlayerWin);
    EXPECT_FALSE(gameOverMenu->ActiveSelf());
}

TEST_F(DefendBaseManagerTest, ADisabledManagerIgnoresTheStart) {
    waves->GetGameObject().SetActive(false);
    StartGame();
    // The first enemy of a running manager comes after about four seconds at the latest, so six
    // seconds would reveal one.
    Seconds(6);
    EXPECT_EQ(Live(), 0u);
    EXPECT_NE(Message(), "Enemy Rush Wave 1");
}

// Each flag says whether that kind keeps its templates in the row; a false one has its list
// emptied.
struct MissingKindRow {
    const char* name;
    bool normal, running, giant;
};

TEST_F(DefendBaseManagerTest, AKindWithoutTemplatesIsReplacedByAnotherKind) {
    const MissingKindRow rows[] = {{"NoGiants", true, true, false},
                                   {"OnlyGiants", false, false, true},
                                   {"OnlyRunners", false, true, false}};
    for (const MissingKindRow& row : rows) {
        SCOPED_TRACE(row.name);
        for (const auto& enemy : waves->currenteEnemiesInWave) world->DestroyImmediate(*enemy);
        waves->currenteEnemiesInWave.clear();
        // The manager is switched off while its lists are emptied and comes back on with the wave
        // counter reset, so a row does not carry on the wave before it.
        waves->GetGameObject().SetActive(false);
        if (!row.normal) waves->normalEnemies.clear();
        if (!row.running) waves->runningEnemies.clear();
        if (!row.giant) waves->gaintEnemies.clear();
        waves->GetGameObject().SetActive(true);
        // Six enemies instead of three give the draw more chances to land on a kind that has no
        // templates, which is the case the replacement has to handle.
        waves->enemiesInWaveOne = 6;
        waves->GameStarted();
        ASSERT_TRUE(RunUntilLive(6));
        for (const auto& enemy : waves->currenteEnemiesInWave) {
            DefendBaseEnemyType type = enemy->GetComponent<DamageManager>()->enemyType;
            EXPECT_TRUE((type == DefendBaseEnemyType::SimpleEnemy && row.normal) ||
                        (type == DefendBaseEnemyType::RunningEnemy && row.running) ||
                        (type == DefendBaseEnemyType::GaintEnemy && row.giant));
        }
        // All three lists are filled again, because the next row empties just the kinds it lacks
        // and expects the others to be there.
        waves->normalEnemies = {EnemyTemplate({DefendBaseEnemyType::SimpleEnemy})};
        waves->runningEnemies = {EnemyTemplate({DefendBaseEnemyType::RunningEnemy})};
        waves->gaintEnemies = {EnemyTemplate({DefendBaseEnemyType::GaintEnemy})};
    }
}

TEST_F(DefendBaseManagerTest, AManagerWithoutTemplatesOrSpawnPointsLogsAndSendsNobody) {
    waves->normalEnemies.clear();
    waves->runningEnemies.clear();
    waves->gaintEnemies.clear();
    StartGame();
    // Waits beyond the four seconds by which a first enemy would have come, so the attempt to send
    // one has been made and logged.
    Seconds(5);
    EXPECT_EQ(Live(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no enemy templates"));

    // One kind gets its template back, so the second start gets past the first error and meets the
    // empty list of spawn points instead.
    waves->normalEnemies = {EnemyTemplate({DefendBaseEnemyType::SimpleEnemy})};
    waves->enemySpawnPoints.clear();
    waves->GameStarted();
    Seconds(4);
    EXPECT_EQ(Live(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no enemySpawnPoints"));
}

}  // namespace
}  // namespace game::testing
