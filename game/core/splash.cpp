/*
 * Boots the game: prepares the saved values, creates the ads object and loads the menu behind a
 * loading screen. Start does the setup in order and then runs LoadLevel, which waits for the start
 * delay and hands over to the shared loading routine. The loading fields and the operation slot
 * belong to this component and are used by that routine while it runs.
 */
#include "game/core/splash.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "game/core/player_prefs_manager.h"
#include "game/core/scene_loading.h"

namespace game {

void Splash::Reflect(engine::TypeBuilder<Splash>& t) {
    t.Field("deleteAllWhenStart", &Splash::deleteAllWhenStart);
    t.Field("startDelay", &Splash::startDelay);
    t.Field("startingScore", &Splash::startingScore);
    t.Field("adsManager", &Splash::adsManager);
    t.Field("menuLevelName", &Splash::menuLevelName);
    t.Field("loadingScreen", &Splash::loadingScreen);
    t.Field("loadingRadial", &Splash::loadingRadial);
    t.Field("loadingText", &Splash::loadingText);
    t.Method("GameLink", &Splash::GameLink);
    t.Method("GameQuit", &Splash::GameQuit);
}

// Loads the settings that GameLink later needs for its store address.
void Splash::Awake() {
    settings_ = GameSettings::Load(GetWorld().AssetsDir() / "config/settings.json");
}

void Splash::Start() {
    using P = PlayerPrefsManager;
    GetWorld().GetTime().timeScale = 1;
    // Comes before the first-run check so that the check sees the wiped store.
    if (deleteAllWhenStart) P::DeleteAllData();
    GetWorld().GetOs().SetScreenNeverSleep(true);
    if (P::GetFirstRun() == 0) WriteFirstRunValues();
    GetWorld().Instantiate(adsManager, glm::vec3(0), glm::quat(1, 0, 0, 0));
    P::SetNext(0);
    StartCoroutine(LoadLevel(menuLevelName));
}

void Splash::WriteFirstRunValues() {
    using P = PlayerPrefsManager;
    // The wipe must come first: it would otherwise delete the first-run mark, and the adding
    // setters below would build on old counts.
    P::DeleteAllData();
    // Any nonzero value makes later starts skip this method.
    P::SetFirstRun(3);
    P::SetIsGDPRSet(0);
    P::SetSound(3);
    P::SetBloomColor(3);
    P::SetQuality(0);
    P::SetLanguage(4);  // English
    GetWorld().GetOs().SetQualityLevel(0, /*applyExpensiveChanges=*/false);
    P::SetTotalEnemyKilled(0);
    P::SetPlayerName("Varkel");
    P::SetIsPlayerNameSet(3);
    P::SetLevelsOfStory_One(1);
    P::SetLevelsOfStory_Two(1);
    P::SetMode(1);
    P::SetShowLevelUpMenu(0);
    P::SetExperience(0);
    P::SetGrenadeCount(3);
    P::SetHealthCount(3);
    P::SetUnlockAxe(0, 3);
    P::SetUnlockClub(0, 3);
    P::SetUnlockMace(0, 3);
    P::SetUnlockSword(0, 3);
    P::SetUnlockHammer(0, 3);
    P::SetUnlockBow(0, 3);
    P::SetCurrentlySelectedAxe(0);
    P::SetCurrentlySelectedClub(0);
    P::SetCurrentlySelectedMace(0);
    P::SetCurrentlySelectedSword(0);
    P::SetCurrentlySelectedHammer(0);
    P::SetCurrentlySelectedBow(0);
    P::SetUnlockCharacter(0, 3);
    P::SetCurrentlySelectedCharacter(0);
    P::SetUnlockHorse(0, 3);
    P::SetCurrentlySelectedHorse(0);
    P::SetSensitivity(1.5f);
    P::SetFAR(250);
    P::SetEnergy(10);
    P::SetAutoFireMode(0);
    // Adds to the wiped balance, so the player begins with exactly startingScore.
    P::SetCash(startingScore);
}

engine::Routine Splash::LoadLevel(std::string name) {
    loadingRadial->SetFillAmount(0);
    loadingText->text.clear();
    loadingScreen->SetActive(true);
    co_await engine::WaitForSeconds{static_cast<float>(startDelay)};
    // Calls the one-argument member below and starts it as its own coroutine, so this one ends
    // here.
    StartCoroutine(LoadTheLevel(std::move(name)));
}

engine::Routine Splash::LoadTheLevel(std::string a) {
    // The braces bind references to this component's fields. Start passes menuLevelName as the
    // scene too, so a failed boot load has no other scene to fall back on and quits.
    return game::LoadTheLevel(GetWorld(), std::move(a),
                              {loadingScreen, loadingRadial, loadingText, ao}, menuLevelName);
}

void Splash::GameLink() {
    GetWorld().GetOs().OpenURL(settings_.StoreDetailsUrl());
}

void Splash::GameQuit() {
    GetWorld().GetOs().Quit();
}

}  // namespace game
