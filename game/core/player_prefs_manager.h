// The one gateway to the preference store: every persisted key of the game, its getter and its
// setter. The key texts and value types are the game's saved format and must never change.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/preference_store.h"

namespace game {

// Gives the rest of the game typed access to saved values through static calls, so no caller
// handles key texts itself. A store has to be bound before a getter or setter is used, because all
// of them share that single binding. Values are ints except the player name, which is text, and
// the sensitivity, which is a float. Setters marked "adds" take an amount to put on top of the
// saved number, while the unmarked ones take the new value. Unlock entries have one key per model,
// built from a stem and an index.
class PlayerPrefsManager {
  public:
    // The platform's preference store is process-wide, so the facade holds one pointer to the
    // world's store, bound once at start (and rebound by tests that build a fresh world).
    static void Bind(engine::PreferenceStore& store);
    // Forgets the store if it is the bound one (a world going away must not leave it dangling).
    static void Unbind(const engine::PreferenceStore& store);
    static bool IsBound();

    // Splash reads this entry at each start: 0 makes it wipe the store and write the whole set of
    // starting values, after which the entry holds 3.
    static constexpr std::string_view FirstRunPref = "FirstRunVarkel";
    static constexpr std::string_view IsGDPRSetPref = "IsGDPRSet";
    static constexpr std::string_view GDPRValuePref = "GDPRValue";
    static constexpr std::string_view SoundPref = "Sound";
    // The constant and its saved text differ: look for "AmbientColor", not "BloomColor", when
    // inspecting stored data.
    static constexpr std::string_view BloomColor = "AmbientColor";
    static constexpr std::string_view QualityPref = "Quality";
    static constexpr std::string_view PlayerNamePref = "PlayerName";
    static constexpr std::string_view IsPlayerNameSetPref = "IsPlayerNameSet";
    static constexpr std::string_view CashPref = "Cash";
    static constexpr std::string_view TotalEnemyKilledPref = "TotalEnemyKilled";
    // Separate from "TotalEnemyKilled" above: the two texts name different entries, so neither
    // count can stand in for the other.
    static constexpr std::string_view EnemyKilledPred = "EnemyKilled";
    static constexpr std::string_view ZombieKilledPref = "ZombieKilled";
    static constexpr std::string_view TotalHeadshotPref = "TotalHeadshot";
    static constexpr std::string_view GrenadePref = "GrenadeCount";
    static constexpr std::string_view HealthKitPref = "HealthKitCount";
    static constexpr std::string_view LevelsOfStory_OnePref = "LevelsOfStory_One";
    static constexpr std::string_view LevelsOfStory_TwoPref = "LevelsOfStory_Two";
    // "Mode" and "GameMode" are distinct entries with similar names; check which one a screen
    // reads before changing either.
    static constexpr std::string_view ModePref = "Mode";
    static constexpr std::string_view GameModePref = "GameMode";
    static constexpr std::string_view NightModePref = "NightMode";
    static constexpr std::string_view CurrentLevelOfStoryOnePref = "CurrentLevelOfStoryOne";
    static constexpr std::string_view CurrentLevelOfStoryTwoPref = "CurrentLevelOfStoryTwo";
    static constexpr std::string_view CurrentlySelectedAxePref = "CurrentlySelectedAxe";
    static constexpr std::string_view CurrentlySelectedClubPref = "CurrentlySelectedClub";
    static constexpr std::string_view CurrentlySelectedMacePref = "CurrentlySelectedMace";
    static constexpr std::string_view CurrentlySelectedSwordPref = "CurrentlySelectedSword";
    static constexpr std::string_view CurrentlySelectedHammerPref = "CurrentlySelectedHammer";
    static constexpr std::string_view CurrentlySelectedBowPref = "CurrentlySelectedBow";
    static constexpr std::string_view CurrentlySelectedHorsePref = "CurrentlySelectedHorse";
    static constexpr std::string_view CurrentlySelectedCharacterPref = "CurrentlySelectedCharacter";
    // This and the other Unlock texts are stems, not complete keys. ModelKey appends the index
    // with no separator, so index 0 here is saved as "UnlockAxe0". A new stem must not equal an
    // existing stem plus digits, or two models would share one entry.
    static constexpr std::string_view UnlockAxePref = "UnlockAxe";
    static constexpr std::string_view UnlockClubPref = "UnlockClub";
    static constexpr std::string_view UnlockMacePref = "UnlockMace";
    static constexpr std::string_view UnlockSwordPref = "UnlockSword";
    static constexpr std::string_view UnlockHammerPref = "UnlockHammer";
    static constexpr std::string_view UnlockBowPref = "UnlockBow";
    static constexpr std::string_view UnlockHorsePref = "UnlockHorse";
    static constexpr std::string_view UnlockCharacterPref = "UnlockCharacter";
    static constexpr std::string_view RateGamePref = "RateGame";
    static constexpr std::string_view SensitivityPref = "Sensitivity";
    static constexpr std::string_view FARPref = "FAR";
    // The saved text is the plural "Tutorials", matching the accessors rather than the constant.
    static constexpr std::string_view TutorialPref = "Tutorials";
    static constexpr std::string_view NextPref = "Next";
    static constexpr std::string_view LevelUpPref = "LevelUp";
    static constexpr std::string_view CurrentPlayerLevelPref = "CurrentPlayerLevel";
    static constexpr std::string_view ExperiencePref = "Experience";
    static constexpr std::string_view LanguagePref = "Language";
    static constexpr std::string_view ShowLanguagePref = "ShowLanguage";
    static constexpr std::string_view EnergyPref = "Energy";
    static constexpr std::string_view AutoFireModePref = "AutoFireMode";

    static int GetFirstRun();
    static void SetFirstRun(int value);
    static int GetIsGDPRSet();
    static void SetIsGDPRSet(int value);
    static int GetGDPRValue();
    static void SetGDPRValue(int value);
    static int GetSound();
    static void SetSound(int value);
    static int GetBloomColor();
    static void SetBloomColor(int value);
    static int GetQuality();
    static void SetQuality(int value);
    // The only text value. It is returned by value, so the caller owns its string.
    static std::string GetPlayerName();
    static void SetPlayerName(std::string_view value);
    // An int used as a flag: Splash stores 3 here right after writing the default name.
    static int GetIsPlayerNameSet();
    static void SetIsPlayerNameSet(int value);

    static int GetCash();
    // Pass the change, not the wanted total: with 100 saved, SetCash(50) leaves 150. Splash can
    // use it to set the starting cash only because it wipes the store first.
    static void SetCash(int amount);  // adds
    static void DeductCash(int value);
    static int GetTotalEnemyKilled();
    // Passing 0 leaves the total as it was, so this call cannot serve as a reset.
    static void SetTotalEnemyKilled(int amount);  // adds
    static int GetEnemyKilled();
    static void SetEnemyKilled(int amount);  // adds
    static int GetZombieKilled();
    static void SetZombieKilled(int amount);  // adds
    static int GetGrenadeCount();
    // Splash passes 3 on a wiped store and gets 3; on a store already holding 2, the same call
    // would give 5.
    static void SetGrenadeCount(int amount);  // adds
    static int GetHealthCountCount();
    // Adds to the count that GetHealthCountCount reads; the two names do not match as the other
    // pairs do.
    static void SetHealthCount(int amount);  // adds
    static int GetExperience();
    // Adds the experience just earned; passing a running total would count the earlier part twice.
    static void SetExperience(int amount);  // adds

    static int GetLevelsOfStory_One();
    // From here on the setters have no "adds" mark: the argument is the value to keep, so
    // repeating a call changes nothing further. Splash starts both stories at 1.
    static void SetLevelsOfStory_One(int value);
    static int GetLevelsOfStory_Two();
    static void SetLevelsOfStory_Two(int value);
    static int GetMode();
    static void SetMode(int value);
    static int GetGameMode();
    static void SetGameMode(int value);
    static int GetNightMode();
    static void SetNightMode(int value);
    static int GetCurrentLevelOfStoryOne();
    static void SetCurrentLevelOfStoryOne(int value);
    static int GetCurrentLevelOfStoryTwo();
    static void SetCurrentLevelOfStoryTwo(int value);

    static int GetCurrentlySelectedAxe();
    // Holds the index of the chosen model, in the same numbering as the Unlock calls. Splash
    // selects 0 and unlocks index 0 together, so the first selection is a model the player has;
    // keep the two in step when changing the defaults.
    static void SetCurrentlySelectedAxe(int value);
    static int GetCurrentlySelectedClub();
    static void SetCurrentlySelectedClub(int value);
    static int GetCurrentlySelectedMace();
    static void SetCurrentlySelectedMace(int value);
    static int GetCurrentlySelectedSword();
    static void SetCurrentlySelectedSword(int value);
    static int GetCurrentlySelectedHammer();
    static void SetCurrentlySelectedHammer(int value);
    static int GetCurrentlySelectedBow();
    static void SetCurrentlySelectedBow(int value);
    static int GetCurrentlySelectedHorse();
    static void SetCurrentlySelectedHorse(int value);
    static int GetCurrentlySelectedCharacter();
    static void SetCurrentlySelectedCharacter(int value);

    static int GetUnlockAxe(int index);
    // The index chooses the entry and the value is what it stores, so the argument order matters:
    // SetUnlockAxe(0, 3) writes 3 for model 0, while (3, 0) would write 0 for model 3.
    static void SetUnlockAxe(int index, int value);
    static int GetUnlockClub(int index);
    static void SetUnlockClub(int index, int value);
    static int GetUnlockMace(int index);
    static void SetUnlockMace(int index, int value);
    static int GetUnlockSword(int index);
    static void SetUnlockSword(int index, int value);
    static int GetUnlockHammer(int index);
    static void SetUnlockHammer(int index, int value);
    static int GetUnlockBow(int index);
    static void SetUnlockBow(int index, int value);
    static int GetUnlockHorse(int index);
    static void SetUnlockHorse(int index, int value);
    static int GetUnlockCharacter(int index);
    static void SetUnlockCharacter(int index, int value);

    static int GetRateGame();
    static void SetRateGame(int value);
    // The only float among the values. Its type is part of the saved format, so it must not be
    // moved to the int helpers below.
    static float GetSensitivity();
    static void SetSensitivity(float value);
    static int GetFAR();
    static void SetFAR(int value);
    static int GetTutorials();
    static void SetTutorials(int value);
    static int GetNext();
    // Splash writes 0 here at every start, not just the first, so a value set during play does not
    // survive a restart through Splash.
    static void SetNext(int value);
    static int GetShowLevelUpMenu();
    static void SetShowLevelUpMenu(int value);
    static int GetCurrentPlayerLevel();
    static void SetCurrentPlayerLevel(int value);
    static int GetLanguage();
    static void SetLanguage(int value);
    static int GetShowLanguage();
    static void SetShowLanguage(int value);
    static int GetEnergy();
    static void SetEnergy(int value);
    static int GetAutoFireMode();
    static void SetAutoFireMode(int value);

    // Removes every entry of the store, including what platform components keep there.
    static void DeleteAllData();

    // Stem followed by the index in plain decimal: ("UnlockHorse", 2) -> "UnlockHorse2".
    static std::string ModelKey(std::string_view stem, int index);

  private:
    // Returns a reference, which leaves no way to report a missing store to the caller; Bind has
    // to come first.
    static engine::PreferenceStore& Store();
    static int Int(std::string_view key);
    static void PutInt(std::string_view key, int value);
    // Takes a difference, where PutInt takes the finished value. Swapping one for the other
    // changes what a setter's argument means to its callers.
    static void AddInt(std::string_view key, int amount);
};

}  // namespace game
