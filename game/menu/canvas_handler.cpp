/*
 * Switches the menu by activating and deactivating objects that are looked up by enum value. Two
 * pieces of state drive it: menusStack, which ShowMenu extends and the back handler shortens, and
 * isSubMenuVisible with currentSubMenu, which describe the popup. OnEnable turns stored requests
 * into the first screen and popup; after that the OnClick methods, bound by their reflected names,
 * mostly forward to ShowMenu or ShowSubMenu. Scene loads run as a coroutine built by the shared
 * game::LoadTheLevel.
 */
#include "game/menu/canvas_handler.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "game/core/player_data_controller.h"
#include "game/core/player_prefs_manager.h"
#include "game/core/scene_loading.h"
#include "game/menu/button_sounds.h"

namespace game {

void CanvasHandler::Reflect(engine::TypeBuilder<CanvasHandler>& t) {
    t.Field("activeMenu", &CanvasHandler::activeMenu);
    t.Field("gameData", &CanvasHandler::gameData);
    t.Field("topBar", &CanvasHandler::topBar);
    t.Field("mainMenuScreen", &CanvasHandler::mainMenuScreen);
    t.Field("levelSelection", &CanvasHandler::levelSelection);
    t.Field("gearSelection", &CanvasHandler::gearSelection);
    t.Field("dailyReward", &CanvasHandler::dailyReward);
    t.Field("infoPanel", &CanvasHandler::infoPanel);
    t.Field("namePanel", &CanvasHandler::namePanel);
    t.Field("settingsPanel", &CanvasHandler::settingsPanel);
    t.Field("currentMenuName", &CanvasHandler::currentMenuName);
    t.Field("previousMenuName", &CanvasHandler::previousMenuName);
    t.Field("currentSubMenu", &CanvasHandler::currentSubMenu);
    t.Field("menusList", &CanvasHandler::menusList);
    t.Field("subMenusList", &CanvasHandler::subMenusList);
    t.Field("menusStack", &CanvasHandler::menusStack);
    t.Field("isSubMenuVisible", &CanvasHandler::isSubMenuVisible);
    t.Field("storySceneName_One", &CanvasHandler::storySceneName_One);
    t.Field("Loading", &CanvasHandler::Loading);
    t.Field("loadingRadial", &CanvasHandler::loadingRadial);
    t.Field("loadingText", &CanvasHandler::loadingText);
    t.Field("exitPopup", &CanvasHandler::exitPopup);
    t.Field("subject", &CanvasHandler::subject);
    t.Field("body", &CanvasHandler::body);
    t.Method("ShowMenu", &CanvasHandler::ShowMenu);
    t.Method("ShowSubMenu", &CanvasHandler::ShowSubMenu);
    t.Method("OnClick_CloseSubMenu", &CanvasHandler::OnClick_CloseSubMenu);
    t.Method("OnClick_HandleBackMenu", &CanvasHandler::OnClick_HandleBackMenu);
    t.Method("MenuHandeling", &CanvasHandler::MenuHandeling);
    t.Method("CheckForLevelUpMenu", &CanvasHandler::CheckForLevelUpMenu);
    t.Method("EnableMenu", &CanvasHandler::EnableMenu);
    t.Method("OnClick_Play", &CanvasHandler::OnClick_Play);
    t.Method("OnClick_OpenModeSelection", &CanvasHandler::OnClick_OpenModeSelection);
    t.Method("OnClick_SelectMode", &CanvasHandler::OnClick_SelectMode);
    t.Method("OnClick_CharacterSelection", &CanvasHandler::OnClick_CharacterSelection);
    t.Method("OnClick_HorseSelection", &CanvasHandler::OnClick_HorseSelection);
    t.Method("OnClick_OpenSettings", &CanvasHandler::OnClick_OpenSettings);
    t.Method("OnClick_OpenPrivacyPolicy", &CanvasHandler::OnClick_OpenPrivacyPolicy);
    t.Method("OnClick_OpenNamePopup", &CanvasHandler::OnClick_OpenNamePopup);
    t.Method("OnClick_OpenStorePopup", &CanvasHandler::OnClick_OpenStorePopup);
    t.Method("OnClick_OpenLanguagePopup", &CanvasHandler::OnClick_OpenLanguagePopup);
    t.Method("OnClick_OpenGrenadePopup", &CanvasHandler::OnClick_OpenGrenadePopup);
    t.Method("OnClick_OpenHealthKitPopup", &CanvasHandler::OnClick_OpenHealthKitPopup);
    t.Method("OnClick_OpenDailyReward", &CanvasHandler::OnClick_OpenDailyReward);
    t.Method("OnClick_ShowExitPopup", &CanvasHandler::OnClick_ShowExitPopup);
    t.Method("OnClick_CloseExitPopup", &CanvasHandler::OnClick_CloseExitPopup);
    t.Method("OnClick_ExitGame", &CanvasHandler::OnClick_ExitGame);
    t.Method("OnCLick_WhatsAppShare", &CanvasHandler::OnCLick_WhatsAppShare);
    // The reflected name is bound to the starting form, because the member called LoadTheLevel
    // only returns a routine that still has to be passed to StartCoroutine.
    t.Method("LoadTheLevel", &CanvasHandler::StartLoadTheLevel);
}

void CanvasHandler::Awake() {
    instance = this;
    // OnCLick_WhatsAppShare later takes the store address from these settings, so they are loaded
    // before any button can ask for it.
    settings_ = GameSettings::Load(GetWorld().AssetsDir() / "config/settings.json");
}

// The order matters. The main menu goes into the history first, so that it lies beneath a screen
// asked for through Next: with an empty history and Next at 3, the stack becomes MAIN_MENU,
// LEVEL_SELECTION and one back step reaches the main menu. The level-up popup precedes the
// notices, which give way to an open popup.
void CanvasHandler::OnEnable() {
    ShowMenu(MenuNames::MAIN_MENU);
    MenuHandeling();
    CheckForLevelUpMenu();
    ShowWaitingNotices();
}

void CanvasHandler::Update() {
    if (engine::InputSystem::Of(GetWorld()).GetKeyDown(engine::KeyCode::Escape)) {
        // The key shares its handler with the back buttons, so both follow the same history.
        OnClick_HandleBackMenu();
    }
}

engine::Object& CanvasHandler::Screen(MenuNames menu) const {
    return *engine::At(menusList, static_cast<long>(menu));
}

engine::Object& CanvasHandler::Popup(SubMenuNames menu) const {
    // SubMenuNames skips some numbers, yet the list is indexed by the raw value: LEVEL_UP_POPUP is
    // 14, so the list needs fifteen entries, placeholders included.
    return *engine::At(subMenusList, static_cast<long>(menu));
}

// For forward steps only, since it adds to the history. The back handler switches its screens
// itself; going through here would push the screen it returns to a second time.
void CanvasHandler::ShowMenu(MenuNames menuName) {
    previousMenuName = currentMenuName;
    // Hiding comes before showing because both names can mean the same screen, as when the main
    // menu is opened at entry. The reverse order would leave that screen hidden.
    Screen(currentMenuName).SetActive(false);
    Screen(menuName).SetActive(true);
    menusStack.push_back(menuName);
    currentMenuName = menuName;
    PlayButtonClick();
}

void CanvasHandler::ShowSubMenu(SubMenuNames menuName) {
    // The whole list is cleared, not just currentSubMenu, so one popup can replace another without
    // a close in between, and a popup left active in the scene goes too. Each entry is
    // dereferenced, so placeholders must be real objects.
    for (const ObjectRef& popup : subMenusList) popup->SetActive(false);
    isSubMenuVisible = true;
    currentSubMenu = menuName;
    Popup(menuName).SetActive(true);
    PlayButtonClick();
}

// Hides the popup recorded in currentSubMenu. The screen beneath needs no restoring, since
// ShowSubMenu leaves it active and does not touch the history.
void CanvasHandler::OnClick_CloseSubMenu() {
    isSubMenuVisible = false;
    Popup(currentSubMenu).SetActive(false);
    PlayButtonClick();
}

// One press undoes one layer: an open popup first, then one step of history, and only then comes
// the quit question. The early returns keep a press from falling through to the next layer.
void CanvasHandler::OnClick_HandleBackMenu() {
    PlayButtonClick();
    if (isSubMenuVisible) {
        OnClick_CloseSubMenu();
        return;
    }
    // The last entry is the visible screen and the one below it is the destination, hence at least
    // two. From MAIN_MENU, MODE_SELECTION, LEVEL_SELECTION one press leaves MAIN_MENU,
    // MODE_SELECTION and shows the latter.
    if (menusStack.size() >= 2) {
        MenuNames top = menusStack.back();
        MenuNames below = menusStack[menusStack.size() - 2];
        menusStack.pop_back();
        currentMenuName = below;
        previousMenuName = below;
        // Hide first, then show, as in ShowMenu: neighbouring entries can name the same screen.
        Screen(top).SetActive(false);
        Screen(below).SetActive(true);
        return;
    }
    exitPopup->SetActive(true);
}

void CanvasHandler::MenuHandeling() {
    MenuNames entry = MenuNames::MAIN_MENU;
    // The stored numbers are a code of their own and must not be cast to MenuNames: 2 opens
    // GEAR_SELECTION, whose enum value is 1, and 4 opens MODE_SELECTION, whose value is 2. Other
    // numbers, 0 included, give the main menu.
    switch (PlayerPrefsManager::GetNext()) {
        case 3:
            entry = MenuNames::LEVEL_SELECTION;
            break;
        case 2:
            entry = MenuNames::GEAR_SELECTION;
            break;
        case 4:
            entry = MenuNames::MODE_SELECTION;
            break;
        default:
            break;
    }
    // Resetting makes the request count once; otherwise later arrivals would open the same screen
    // again.
    PlayerPrefsManager::SetNext(0);
    ShowMenu(entry);
}

void CanvasHandler::CheckForLevelUpMenu() {
    // Only the stored value 3 asks for the popup. It is reset to 0 before showing, so the reward
    // appears once per request.
    if (PlayerPrefsManager::GetShowLevelUpMenu() != 3) return;
    PlayerPrefsManager::SetShowLevelUpMenu(0);
    ShowSubMenu(SubMenuNames::LEVEL_UP_POPUP);
}

void CanvasHandler::ShowWaitingNotices() {
    engine::PlayerNotices& notices = GetWorld().GetNotices();
    // A popup already open (a level-up reward) keeps its turn; the notice waits for the next
    // arrival.
    if (!notices.HasPending() || !infoPanel || isSubMenuVisible) return;
    // The notices are taken only after the checks above, so those that must wait stay pending.
    // Several become one message with a blank line between them, written before the popup opens.
    infoPanel->ShowInformation(fmt::format("{}", fmt::join(notices.TakePending(), "\n\n")));
    ShowSubMenu(SubMenuNames::INFO_POPUP);
}

// Only records the value; switching the visible screen is ShowMenu's work.
void CanvasHandler::EnableMenu(MenuNames menu) {
    activeMenu = menu;
}

void CanvasHandler::OnClick_Play() {
    PlayerDataController& saves = *PlayerDataController::instance;
    // The first press ever skips the menus and loads the story scene directly; later ones open the
    // gear selection. PlayerDataController::instance must exist by then, as it is dereferenced
    // unchecked.
    if (saves.playerData.usedMainMenuBefore) {
        ShowMenu(MenuNames::GEAR_SELECTION);
        return;
    }
    StartCoroutine(LoadTheLevel(storySceneName_One));
    saves.playerData.usedMainMenuBefore = true;
    saves.Save();
}

void CanvasHandler::OnClick_OpenModeSelection() {
    ShowMenu(MenuNames::MODE_SELECTION);
}

// ModeSelectionMenuManager::OnClick_Next calls this for modes 1 and 2, with the mode already
// stored in the preferences.
void CanvasHandler::OnClick_SelectMode() {
    ShowMenu(MenuNames::LEVEL_SELECTION);
}

void CanvasHandler::OnClick_CharacterSelection() {
    ShowMenu(MenuNames::CHARACTER_SELECTION);
}

void CanvasHandler::OnClick_HorseSelection() {
    ShowMenu(MenuNames::HORSE_SELECTION);
}

void CanvasHandler::OnClick_OpenSettings() {
    ShowSubMenu(SubMenuNames::SETTING_POPUP);
}

void CanvasHandler::OnClick_OpenPrivacyPolicy() {
    ShowSubMenu(SubMenuNames::PRIVACY_POLICY);
}

void CanvasHandler::OnClick_OpenNamePopup() {
    ShowSubMenu(SubMenuNames::NAME_PANEL);
}

void CanvasHandler::OnClick_OpenStorePopup() {
    ShowSubMenu(SubMenuNames::STORE);
}

void CanvasHandler::OnClick_OpenLanguagePopup() {
    ShowSubMenu(SubMenuNames::LANGUAGE_POPUP);
}

void CanvasHandler::OnClick_OpenGrenadePopup() {
    ShowSubMenu(SubMenuNames::GRENADE_STORE);
}

void CanvasHandler::OnClick_OpenHealthKitPopup() {
    ShowSubMenu(SubMenuNames::HEALTH_KIT_STORE);
}

void CanvasHandler::OnClick_OpenDailyReward() {
    ShowSubMenu(SubMenuNames::DAILY_REWARD);
}

void CanvasHandler::OnClick_ShowExitPopup() {
    exitPopup->SetActive(true);
    PlayButtonClick();
}

void CanvasHandler::OnClick_CloseExitPopup() {
    // The quit question is not tracked by isSubMenuVisible or currentSubMenu, so
    // OnClick_CloseSubMenu would hide a different popup.
    exitPopup->SetActive(false);
    PlayButtonClick();
}

void CanvasHandler::OnClick_ExitGame() {
    GetWorld().GetOs().Quit();
}

void CanvasHandler::OnCLick_WhatsAppShare() {
    // The address is appended directly, so body has to end with its own separator, as the default
    // text does with a space.
    GetWorld().GetOs().ShareText(subject, body + settings_.StoreDetailsUrl());
}

engine::Routine CanvasHandler::LoadTheLevel(std::string a) {
    // The game:: qualifier is required: a plain LoadTheLevel would find this member and hide the
    // free function.
    return game::LoadTheLevel(GetWorld(), std::move(a), {Loading, loadingRadial, loadingText, ao});
}

void CanvasHandler::StartLoadTheLevel(std::string a) {
    StartCoroutine(LoadTheLevel(std::move(a)));
}

}  // namespace game
