/*
 * Checks PlayerPrefsManager against an in-memory preference store. The manager is used through
 * static calls and works on whichever store is bound, so the fixture binds one before each test
 * and unbinds it afterwards. Values are written through the manager and read back from the store
 * by key, or the other way round, which pins the key names as well as the arithmetic. The last
 * test runs without the fixture, to see what happens when nothing is bound.
 */
#include "game/core/player_prefs_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/memory_preference_store.h"
#include "engine/core/ref.h"

namespace game {
namespace {

using P = PlayerPrefsManager;

class PlayerPrefsManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { P::Bind(store); }
    // The binding outlives the test while the store dies with the fixture, so it must be released
    // here, before the store is destroyed.
    void TearDown() override { P::Unbind(store); }

    // GoogleTest builds a new fixture for each test, so each one starts with an empty store.
    engine::MemoryPreferenceStore store;
};

// Absent keys read as zero or an empty string rather than failing.
TEST_F(PlayerPrefsManagerTest, FreshStoreReadsZeroAndEmpty) {
    EXPECT_EQ(P::GetFirstRun(), 0);
    EXPECT_EQ(P::GetCash(), 0);
    EXPECT_EQ(P::GetLanguage(), 0);
    EXPECT_EQ(P::GetPlayerName(), "");
    EXPECT_EQ(P::GetSensitivity(), 0.0f);
    EXPECT_EQ(P::GetUnlockHorse(0), 0);
}

struct AddingCase {
    // The key the value must be stored under, used to seed and inspect the store without going
    // through the manager.
    const char* key;
    std::function<void(int)> add;
    std::function<int()> get;
    int start;
    // Passed to the setter as it is; for DeductCash it is the amount taken away, so 350 with 400
    // gives -50.
    int amount;
    // The smallest int is spelled -2147483647 - 1 in the table because 2147483648 does not fit an
    // int literal.
    int expected;
};

TEST_F(PlayerPrefsManagerTest, AddingSettersAddWithoutBounds) {
    const AddingCase cases[] = {
        {"Cash", P::SetCash, P::GetCash, 250, 100, 350},
        {"Cash", P::DeductCash, P::GetCash, 350, 400, -50},
        {"HealthKitCount", P::SetHealthCount, P::GetHealthCountCount, 0, -1, -1},
        {"GrenadeCount", P::SetGrenadeCount, P::GetGrenadeCount, 3, 3, 6},
        {"Experience", P::SetExperience, P::GetExperience, 1300, 100, 1400},
        {"TotalEnemyKilled", P::SetTotalEnemyKilled, P::GetTotalEnemyKilled, 7, 1, 8},
        {"EnemyKilled", P::SetEnemyKilled, P::GetEnemyKilled, 2, 5, 7},
        {"ZombieKilled", P::SetZombieKilled, P::GetZombieKilled, -4, 4, 0},
        // Ordinary 32-bit addition: wraps, never clamps.
        {"Cash", P::SetCash, P::GetCash, 2147483647, 1, -2147483647 - 1},
    };
    for (const AddingCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " " << c.start << " + " << c.amount);
        // Seeding overwrites what the previous case left, which matters because several cases
        // share the key Cash.
        store.SetInt(c.key, c.start);
        c.add(c.amount);
        EXPECT_EQ(c.get(), c.expected);
        // Reading the key directly catches a getter and setter that agree with each other on the
        // wrong key.
        EXPECT_EQ(store.GetInt(c.key), c.expected);
    }
}

TEST_F(PlayerPrefsManagerTest, AddingToAnAbsentKeyStartsFromZero) {
    P::SetGrenadeCount(3);
    EXPECT_EQ(store.GetInt("GrenadeCount"), 3);
}

TEST_F(PlayerPrefsManagerTest, DeductCashFromStoredBalance) {
    store.SetInt("Cash", 250);
    P::SetCash(100);
    EXPECT_EQ(store.GetInt("Cash"), 350);
    P::DeductCash(400);
    EXPECT_EQ(store.GetInt("Cash"), -50);
}

// These setters replace the stored value, unlike the adding ones above. The key does not always
// follow the method name: SetBloomColor writes AmbientColor and SetShowLevelUpMenu writes LevelUp.
TEST_F(PlayerPrefsManagerTest, OverwritingSettersReplaceAndUseTheirKeys) {
    struct Case {
        std::function<void(int)> set;
        std::function<int()> get;
        const char* key;
    };
    const Case cases[] = {
        {P::SetFirstRun, P::GetFirstRun, "FirstRunVarkel"},
        {P::SetBloomColor, P::GetBloomColor, "AmbientColor"},
        {P::SetShowLevelUpMenu, P::GetShowLevelUpMenu, "LevelUp"},
        {P::SetTutorials, P::GetTutorials, "Tutorials"},
        {P::SetNext, P::GetNext, "Next"},
        {P::SetLevelsOfStory_One, P::GetLevelsOfStory_One, "LevelsOfStory_One"},
        {P::SetCurrentlySelectedCharacter, P::GetCurrentlySelectedCharacter,
         "CurrentlySelectedCharacter"},
        {P::SetFAR, P::GetFAR, "FAR"},
        {P::SetGDPRValue, P::GetGDPRValue, "GDPRValue"},
        {P::SetIsGDPRSet, P::GetIsGDPRSet, "IsGDPRSet"},
        {P::SetSound, P::GetSound, "Sound"},
        {P::SetQuality, P::GetQuality, "Quality"},
        {P::SetIsPlayerNameSet, P::GetIsPlayerNameSet, "IsPlayerNameSet"},
        {P::SetLevelsOfStory_Two, P::GetLevelsOfStory_Two, "LevelsOfStory_Two"},
        {P::SetMode, P::GetMode, "Mode"},
        {P::SetGameMode, P::GetGameMode, "GameMode"},
        {P::SetNightMode, P::GetNightMode, "NightMode"},
        {P::SetCurrentLevelOfStoryOne, P::GetCurrentLevelOfStoryOne, "CurrentLevelOfStoryOne"},
        {P::SetCurrentLevelOfStoryTwo, P::GetCurrentLevelOfStoryTwo, "CurrentLevelOfStoryTwo"},
        {P::SetCurrentlySelectedAxe, P::GetCurrentlySelectedAxe, "CurrentlySelectedAxe"},
        {P::SetCurrentlySelectedClub, P::GetCurrentlySelectedClub, "CurrentlySelectedClub"},
        {P::SetCurrentlySelectedMace, P::GetCurrentlySelectedMace, "CurrentlySelectedMace"},
        {P::SetCurrentlySelectedSword, P::GetCurrentlySelectedSword, "CurrentlySelectedSword"},
        {P::SetCurrentlySelectedHammer, P::GetCurrentlySelectedHammer, "CurrentlySelectedHammer"},
        {P::SetCurrentlySelectedBow, P::GetCurrentlySelectedBow, "CurrentlySelectedBow"},
        {P::SetCurrentlySelectedHorse, P::GetCurrentlySelectedHorse, "CurrentlySelectedHorse"},
        {P::SetRateGame, P::GetRateGame, "RateGame"},
        {P::SetCurrentPlayerLevel, P::GetCurrentPlayerLevel, "CurrentPlayerLevel"},
        {P::SetLanguage, P::GetLanguage, "Language"},
        {P::SetShowLanguage, P::GetShowLanguage, "ShowLanguage"},
        {P::SetEnergy, P::GetEnergy, "Energy"},
        {P::SetAutoFireMode, P::GetAutoFireMode, "AutoFireMode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.set(7);
        // Two different writes tell replacing from adding: a setter that added would leave 7 + 4 =
        // 11 instead of 4.
        c.set(4);
        EXPECT_EQ(c.get(), 4);
        EXPECT_EQ(store.GetInt(c.key), 4);
    }
    // The float and string settings do not fit the table's int signatures, so they are checked on
    // their own.
    P::SetSensitivity(1.5f);
    EXPECT_EQ(store.GetFloat("Sensitivity"), 1.5f);
    P::SetPlayerName("Varkel");
    EXPECT_EQ(store.GetString("PlayerName"), "Varkel");
}

TEST_F(PlayerPrefsManagerTest, PerModelKeysAppendThePlainDecimalIndex) {
    P::SetUnlockBow(10, 3);
    EXPECT_TRUE(store.HasKey("UnlockBow10"));
    EXPECT_EQ(P::GetUnlockBow(10), 3);
    // Index 1 is a prefix of index 10, yet UnlockBow1 and UnlockBow10 are separate keys: writing
    // the second leaves the first at 0.
    EXPECT_EQ(P::GetUnlockBow(1), 0);

    P::SetUnlockHorse(2, 3);
    P::SetUnlockCharacter(0, 3);
    P::SetUnlockAxe(12, 3);
    EXPECT_EQ(store.GetInt("UnlockHorse2"), 3);
    EXPECT_EQ(store.GetInt("UnlockCharacter0"), 3);
    EXPECT_EQ(store.GetInt("UnlockAxe12"), 3);
    EXPECT_EQ(P::ModelKey("UnlockAxe", 0), "UnlockAxe0");
}

TEST_F(PlayerPrefsManagerTest, EveryOwnedModelKindUsesItsOwnStem) {
    struct Case {
        const char* stem;
        std::function<void(int, int)> set;
        std::function<int(int)> get;
    };
    const Case cases[] = {
        {"UnlockAxe", P::SetUnlockAxe, P::GetUnlockAxe},
        {"UnlockClub", P::SetUnlockClub, P::GetUnlockClub},
        {"UnlockMace", P::SetUnlockMace, P::GetUnlockMace},
        {"UnlockSword", P::SetUnlockSword, P::GetUnlockSword},
        {"UnlockHammer", P::SetUnlockHammer, P::GetUnlockHammer},
        {"UnlockBow", P::SetUnlockBow, P::GetUnlockBow},
        {"UnlockHorse", P::SetUnlockHorse, P::GetUnlockHorse},
        {"UnlockCharacter", P::SetUnlockCharacter, P::GetUnlockCharacter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        // Without this wipe, a getter using an earlier case's stem would find the 3 stored there
        // and pass.
        store.DeleteAll();
        c.set(7, 5);
        c.set(7, 3);  // overwrites, never adds
        EXPECT_EQ(store.GetInt(std::string(c.stem) + "7"), 3);
        EXPECT_EQ(c.get(7), 3);
        // Index 0 was not written, so a getter that ignored its index would return 3 here.
        EXPECT_EQ(c.get(0), 0);
        // The index is not padded with zeros: 7 gives a key ending in 7, not 07.
        EXPECT_FALSE(store.HasKey(std::string(c.stem) + "07"));
    }
}

TEST_F(PlayerPrefsManagerTest, DeleteAllDataWipesEveryKeyIncludingForeignOnes) {
    P::SetFirstRun(3);
    P::SetCash(500);
    // Written straight to the store under a key the manager is not asked for here, to show that
    // the wipe covers the whole store and not just the manager's own keys.
    store.SetString("DailyReward.LastClaim", "2024-01-01");
    P::DeleteAllData();
    EXPECT_EQ(P::GetFirstRun(), 0);
    EXPECT_EQ(P::GetCash(), 0);
    EXPECT_FALSE(store.HasKey("DailyReward.LastClaim"));
}

// A plain TEST, so no fixture binds a store; the first assertion also relies on earlier tests in
// the same process having released theirs.
TEST(PlayerPrefsManagerBinding, UnboundUseIsASetupError) {
    ASSERT_FALSE(P::IsBound());
    EXPECT_THROW(P::GetCash(), engine::SetupError);
    // Two stores are needed to show that Unbind acts only when given the store that is currently
    // bound.
    engine::MemoryPreferenceStore a, b;
    P::Bind(a);
    P::Unbind(b);  // not the bound store: stays bound
    EXPECT_TRUE(P::IsBound());
    // Releases the binding before the local store goes out of scope, leaving nothing bound for
    // later tests.
    P::Unbind(a);
    EXPECT_FALSE(P::IsBound());
}

}  // namespace
}  // namespace game
