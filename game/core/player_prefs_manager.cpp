/*
 * Gives the game typed access to its saved preferences by turning getters and setters into keyed
 * calls on a bound store. Bind must come before the first access, and Store throws when it has
 * not. Integers pass through Int and PutInt, running counts through AddInt, and per-model unlocks
 * through keys made by ModelKey. Most setters overwrite, but those for cash, kills, grenades,
 * health kits and experience add their argument to the stored number. Nothing is cached here, so a
 * getter asks the store at each call.
 */
#include "game/core/player_prefs_manager.h"

#include <cstdint>

#include "engine/core/ref.h"

namespace game {
namespace {

// Points to a store owned elsewhere, so whoever binds one must call Unbind before destroying it.
// There is one binding for the whole process.
engine::PreferenceStore* boundStore = nullptr;

}  // namespace

void PlayerPrefsManager::Bind(engine::PreferenceStore& store) {
    boundStore = &store;
}

void PlayerPrefsManager::Unbind(const engine::PreferenceStore& store) {
    // Only the store now bound can clear the binding. If a new store is bound before the old one
    // is unbound, the late Unbind of the old one leaves the new one in place.
    if (boundStore == &store) boundStore = nullptr;
}

bool PlayerPrefsManager::IsBound() {
    return boundStore != nullptr;
}

engine::PreferenceStore& PlayerPrefsManager::Store() {
    // Each access passes through here, so forgetting Bind ends in a clear exception and not in a
    // null dereference. Code that may run earlier can ask IsBound first.
    if (!boundStore)
        throw engine::SetupError("PlayerPrefsManager is not bound to a preference store");
    return *boundStore;
}

int PlayerPrefsManager::Int(std::string_view key) {
    return Store().GetInt(key);
}

void PlayerPrefsManager::PutInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}

// Plain 32-bit addition that wraps instead of overflowing: the stored value is never clamped.
void PlayerPrefsManager::AddInt(std::string_view key, int amount) {
    // Unsigned arithmetic wraps by definition, where signed overflow would be undefined. Negative
    // amounts work too: 50 plus -20 is added as 50 + 4294967276, which wraps to 30. At the top
    // end, 2147483647 plus 1 becomes -2147483648.
    const auto sum = static_cast<std::uint32_t>(Int(key)) + static_cast<std::uint32_t>(amount);
    PutInt(key, static_cast<std::int32_t>(sum));
}

// Appends the decimal index straight to the stem with no separator, so stem "Model" and index 3
// give "Model3". Stems must therefore not differ only by trailing digits, or "Model" with 12 and
// "Model1" with 2 would share a key.
std::string PlayerPrefsManager::ModelKey(std::string_view stem, int index) {
    std::string key(stem);
    key += std::to_string(index);
    return key;
}

std::string PlayerPrefsManager::GetPlayerName() {
    return Store().GetString(PlayerNamePref);
}
void PlayerPrefsManager::SetPlayerName(std::string_view value) {
    // Leaves the IsPlayerNameSet flag alone; that is stored separately through SetIsPlayerNameSet.
    Store().SetString(PlayerNamePref, value);
}

float PlayerPrefsManager::GetSensitivity() {
    return Store().GetFloat(SensitivityPref);
}
void PlayerPrefsManager::SetSensitivity(float value) {
    Store().SetFloat(SensitivityPref, value);
}

// Subtracts with the same wrapping arithmetic as AddInt. The balance is not held at zero: 20 less
// 50 stores -30, so a check that the player can pay belongs before the call.
void PlayerPrefsManager::DeductCash(int value) {
    const auto rest = static_cast<std::uint32_t>(GetCash()) - static_cast<std::uint32_t>(value);
    PutInt(CashPref, static_cast<std::int32_t>(rest));
}

void PlayerPrefsManager::DeleteAllData() {
    // Clears the store as a whole instead of walking the keys named in this class, so anything
    // else kept in it goes too.
    Store().DeleteAll();
}

int PlayerPrefsManager::GetFirstRun() {
    return Int(FirstRunPref);
}
void PlayerPrefsManager::SetFirstRun(int value) {
    // Overwrites the stored number without checking it, as do the other integer setters down to
    // SetAutoFireMode.
    PutInt(FirstRunPref, value);
}

int PlayerPrefsManager::GetIsGDPRSet() {
    return Int(IsGDPRSetPref);
}
void PlayerPrefsManager::SetIsGDPRSet(int value) {
    PutInt(IsGDPRSetPref, value);
}

int PlayerPrefsManager::GetGDPRValue() {
    return Int(GDPRValuePref);
}
// Records the value only; marking it as set takes a separate SetIsGDPRSet.
void PlayerPrefsManager::SetGDPRValue(int value) {
    PutInt(GDPRValuePref, value);
}

int PlayerPrefsManager::GetSound() {
    return Int(SoundPref);
}
void PlayerPrefsManager::SetSound(int value) {
    PutInt(SoundPref, value);
}

int PlayerPrefsManager::GetBloomColor() {
    return Int(BloomColor);
}
void PlayerPrefsManager::SetBloomColor(int value) {
    PutInt(BloomColor, value);
}

int PlayerPrefsManager::GetQuality() {
    return Int(QualityPref);
}
void PlayerPrefsManager::SetQuality(int value) {
    PutInt(QualityPref, value);
}

int PlayerPrefsManager::GetIsPlayerNameSet() {
    return Int(IsPlayerNameSetPref);
}
void PlayerPrefsManager::SetIsPlayerNameSet(int value) {
    PutInt(IsPlayerNameSetPref, value);
}

int PlayerPrefsManager::GetLevelsOfStory_One() {
    return Int(LevelsOfStory_OnePref);
}
void PlayerPrefsManager::SetLevelsOfStory_One(int value) {
    PutInt(LevelsOfStory_OnePref, value);
}

int PlayerPrefsManager::GetLevelsOfStory_Two() {
    return Int(LevelsOfStory_TwoPref);
}
void PlayerPrefsManager::SetLevelsOfStory_Two(int value) {
    PutInt(LevelsOfStory_TwoPref, value);
}

int PlayerPrefsManager::GetMode() {
    return Int(ModePref);
}
void PlayerPrefsManager::SetMode(int value) {
    PutInt(ModePref, value);
}

int PlayerPrefsManager::GetGameMode() {
    return Int(GameModePref);
}
void PlayerPrefsManager::SetGameMode(int value) {
    PutInt(GameModePref, value);
}

int PlayerPrefsManager::GetNightMode() {
    return Int(NightModePref);
}
void PlayerPrefsManager::SetNightMode(int value) {
    PutInt(NightModePref, value);
}

int PlayerPrefsManager::GetCurrentLevelOfStoryOne() {
    return Int(CurrentLevelOfStoryOnePref);
}
void PlayerPrefsManager::SetCurrentLevelOfStoryOne(int value) {
    PutInt(CurrentLevelOfStoryOnePref, value);
}

int PlayerPrefsManager::GetCurrentLevelOfStoryTwo() {
    return Int(CurrentLevelOfStoryTwoPref);
}
void PlayerPrefsManager::SetCurrentLevelOfStoryTwo(int value) {
    PutInt(CurrentLevelOfStoryTwoPref, value);
}

int PlayerPrefsManager::GetCurrentlySelectedAxe() {
    return Int(CurrentlySelectedAxePref);
}
// Does not ask GetUnlockAxe whether the axe is unlocked; that check belongs to the caller.
// Choosing an axe leaves the selected sword as it was.
void PlayerPrefsManager::SetCurrentlySelectedAxe(int value) {
    PutInt(CurrentlySelectedAxePref, value);
}

int PlayerPrefsManager::GetCurrentlySelectedClub() {
    return Int(CurrentlySelectedClubPref);
}
void PlayerPrefsManager::SetCurrentlySelectedClub(int value) {
    PutInt(CurrentlySelectedClubPref, value);
}

int PlayerPrefsManager::GetCurrentlySelectedMace() {
    return Int(CurrentlySelectedMacePref);
}
void PlayerPrefsManager::SetCurrentlySelectedMace(int value) {
    PutInt(CurrentlySelectedMacePref, value);
}

int PlayerPrefsManager::GetCurrentlySelectedSword() {
    return Int(CurrentlySelectedSwordPref);
}
void PlayerPrefsManager::SetCurrentlySelectedSword(int value) {
    PutInt(CurrentlySelectedSwordPref, value);
}

int PlayerPrefsManager::GetCurrentlySelectedHammer() {
    return Int(CurrentlySelectedHammerPref);
}
void PlayerPrefsManager::SetCurrentlySelectedHammer(int value) {
    PutInt(CurrentlySelectedHammerPref, value);
}

int PlayerPrefsManager::GetCurrentlySelectedBow() {
    return Int(CurrentlySelectedBowPref);
}
void PlayerPrefsManager::SetCurrentlySelectedBow(int value) {
    PutInt(CurrentlySelectedBowPref, value);
}

int PlayerPrefsManager::GetCurrentlySelectedHorse() {
    return Int(CurrentlySelectedHorsePref);
}
void PlayerPrefsManager::SetCurrentlySelectedHorse(int value) {
    PutInt(CurrentlySelectedHorsePref, value);
}

int PlayerPrefsManager::GetCurrentlySelectedCharacter() {
    return Int(CurrentlySelectedCharacterPref);
}
void PlayerPrefsManager::SetCurrentlySelectedCharacter(int value) {
    PutInt(CurrentlySelectedCharacterPref, value);
}

int PlayerPrefsManager::GetRateGame() {
    return Int(RateGamePref);
}
void PlayerPrefsManager::SetRateGame(int value) {
    PutInt(RateGamePref, value);
}

int PlayerPrefsManager::GetFAR() {
    return Int(FARPref);
}
void PlayerPrefsManager::SetFAR(int value) {
    PutInt(FARPref, value);
}

int PlayerPrefsManager::GetTutorials() {
    return Int(TutorialPref);
}
void PlayerPrefsManager::SetTutorials(int value) {
    PutInt(TutorialPref, value);
}

int PlayerPrefsManager::GetNext() {
    return Int(NextPref);
}
void PlayerPrefsManager::SetNext(int value) {
    PutInt(NextPref, value);
}

int PlayerPrefsManager::GetShowLevelUpMenu() {
    return Int(LevelUpPref);
}
void PlayerPrefsManager::SetShowLevelUpMenu(int value) {
    PutInt(LevelUpPref, value);
}

int PlayerPrefsManager::GetCurrentPlayerLevel() {
    return Int(CurrentPlayerLevelPref);
}
// Stores the level alone; it is not worked out from the experience.
void PlayerPrefsManager::SetCurrentPlayerLevel(int value) {
    PutInt(CurrentPlayerLevelPref, value);
}

int PlayerPrefsManager::GetLanguage() {
    return Int(LanguagePref);
}
void PlayerPrefsManager::SetLanguage(int value) {
    PutInt(LanguagePref, value);
}

int PlayerPrefsManager::GetShowLanguage() {
    return Int(ShowLanguagePref);
}
void PlayerPrefsManager::SetShowLanguage(int value) {
    PutInt(ShowLanguagePref, value);
}

int PlayerPrefsManager::GetEnergy() {
    return Int(EnergyPref);
}
// Takes the new total, not a change: to spend 3 of 10, pass 7. SetCash works the other way.
void PlayerPrefsManager::SetEnergy(int value) {
    PutInt(EnergyPref, value);
}

int PlayerPrefsManager::GetAutoFireMode() {
    return Int(AutoFireModePref);
}
void PlayerPrefsManager::SetAutoFireMode(int value) {
    PutInt(AutoFireModePref, value);
}

int PlayerPrefsManager::GetCash() {
    return Int(CashPref);
}
// Adds to the balance in spite of its name: with 250 stored, SetCash(100) leaves 350, and a
// negative amount takes cash away.
void PlayerPrefsManager::SetCash(int amount) {
    AddInt(CashPref, amount);
}

int PlayerPrefsManager::GetTotalEnemyKilled() {
    return Int(TotalEnemyKilledPref);
}
// Adds to this total only; a kill that should also count in SetEnemyKilled or SetZombieKilled
// needs those calls as well.
void PlayerPrefsManager::SetTotalEnemyKilled(int amount) {
    AddInt(TotalEnemyKilledPref, amount);
}

int PlayerPrefsManager::GetEnemyKilled() {
    return Int(EnemyKilledPred);
}
// Passing 0 changes nothing. To start the count again from 12, pass -12.
void PlayerPrefsManager::SetEnemyKilled(int amount) {
    AddInt(EnemyKilledPred, amount);
}

int PlayerPrefsManager::GetZombieKilled() {
    return Int(ZombieKilledPref);
}
void PlayerPrefsManager::SetZombieKilled(int amount) {
    AddInt(ZombieKilledPref, amount);
}

int PlayerPrefsManager::GetGrenadeCount() {
    return Int(GrenadePref);
}
// Using one grenade means passing -1. There is no floor, so a count of 0 would become -1.
void PlayerPrefsManager::SetGrenadeCount(int amount) {
    AddInt(GrenadePref, amount);
}

int PlayerPrefsManager::GetHealthCountCount() {
    return Int(HealthKitPref);
}
void PlayerPrefsManager::SetHealthCount(int amount) {
    AddInt(HealthKitPref, amount);
}

int PlayerPrefsManager::GetExperience() {
    return Int(ExperiencePref);
}
void PlayerPrefsManager::SetExperience(int amount) {
    AddInt(ExperiencePref, amount);
}

int PlayerPrefsManager::GetUnlockAxe(int index) {
    return Int(ModelKey(UnlockAxePref, index));
}
// Overwrites one axe's entry, so repeating the call changes nothing, unlike with the counts above.
// Index 2 uses the stem followed by 2.
void PlayerPrefsManager::SetUnlockAxe(int index, int value) {
    PutInt(ModelKey(UnlockAxePref, index), value);
}

int PlayerPrefsManager::GetUnlockClub(int index) {
    return Int(ModelKey(UnlockClubPref, index));
}
void PlayerPrefsManager::SetUnlockClub(int index, int value) {
    PutInt(ModelKey(UnlockClubPref, index), value);
}

int PlayerPrefsManager::GetUnlockMace(int index) {
    return Int(ModelKey(UnlockMacePref, index));
}
void PlayerPrefsManager::SetUnlockMace(int index, int value) {
    PutInt(ModelKey(UnlockMacePref, index), value);
}

int PlayerPrefsManager::GetUnlockSword(int index) {
    return Int(ModelKey(UnlockSwordPref, index));
}
void PlayerPrefsManager::SetUnlockSword(int index, int value) {
    PutInt(ModelKey(UnlockSwordPref, index), value);
}

int PlayerPrefsManager::GetUnlockHammer(int index) {
    return Int(ModelKey(UnlockHammerPref, index));
}
void PlayerPrefsManager::SetUnlockHammer(int index, int value) {
    PutInt(ModelKey(UnlockHammerPref, index), value);
}

int PlayerPrefsManager::GetUnlockBow(int index) {
    return Int(ModelKey(UnlockBowPref, index));
}
void PlayerPrefsManager::SetUnlockBow(int index, int value) {
    PutInt(ModelKey(UnlockBowPref, index), value);
}

int PlayerPrefsManager::GetUnlockHorse(int index) {
    return Int(ModelKey(UnlockHorsePref, index));
}
void PlayerPrefsManager::SetUnlockHorse(int index, int value) {
    PutInt(ModelKey(UnlockHorsePref, index), value);
}

int PlayerPrefsManager::GetUnlockCharacter(int index) {
    return Int(ModelKey(UnlockCharacterPref, index));
}
// The index is not checked against the number of characters; an unused index just makes its own
// key.
void PlayerPrefsManager::SetUnlockCharacter(int index, int value) {
    PutInt(ModelKey(UnlockCharacterPref, index), value);
}

}  // namespace game
