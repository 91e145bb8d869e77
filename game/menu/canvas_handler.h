// The menu scene's one controller: the only place where its screens and popups are switched.
// Exactly one screen is visible at a time and at most one popup over it; a history of the
// screens shown lets the back key (and back buttons) step back through them, ending at the
// question whether to quit. On every arrival it opens the screen that the end-of-level screen
// asked for through "Next", a pending level-up reward, and any notice about saving.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/reflection/type_builder.h"
#include "engine/scene/asset_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_data.h"
#include "game/core/game_settings.h"
#include "game/menu/info_dialoge.h"
#include "game/menu/menu_names.h"
#include "game/menu/top_bar_script.h"

namespace game {

class CanvasHandler : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    // The live controller of the menu scene.
    static inline engine::Ref<CanvasHandler> instance;

    // The screen that announced itself last; kept for the screens' own use, read by nothing.
    MenuNames activeMenu = MenuNames::MAIN_MENU;
    engine::AssetRef<GameData> gameData;
    engine::Ref<TopBarScript> topBar;
    ObjectRef mainMenuScreen;
    ObjectRef levelSelection;
    ObjectRef gearSelection;
    // The daily-reward calendar popup.
    ObjectRef dailyReward;
    engine::Ref<InfoDialoge> infoPanel;
    ObjectRef namePanel;
    ObjectRef settingsPanel;
    MenuNames currentMenuName = MenuNames::MAIN_MENU;
    MenuNames previousMenuName = MenuNames::MAIN_MENU;
    SubMenuNames currentSubMenu = SubMenuNames::NAME_PANEL;
    // Indexed by MenuNames and SubMenuNames; every value used must have an entry.
    std::vector<ObjectRef> menusList;
    std::vector<ObjectRef> subMenusList;
    // Oldest first.
    std::vector<MenuNames> menusStack;
    bool isSubMenuVisible = false;
    std::string storySceneName_One = "StoryOne_Levels";
    ObjectRef Loading;
    engine::Ref<engine::Image> loadingRadial;
    engine::Ref<engine::Text> loadingText;
    std::shared_ptr<engine::AsyncOperation> ao;
    ObjectRef exitPopup;
    std::string subject = "Tovrell";
    std::string body = "Free Download Dunmarrow from Google Play Store. ";

    static void Reflect(engine::TypeBuilder<CanvasHandler>& t);

    void Awake() override;
    // Entry: every time the canvas is enabled, that is on every arrival in the menu scene.
    void OnEnable() override;
    // Polls the device's back key (Escape).
    void Update() override;

    void ShowMenu(MenuNames menuName);
    void ShowSubMenu(SubMenuNames menuName);
    void OnClick_CloseSubMenu();
    void OnClick_HandleBackMenu();

    // Opens the screen named by "Next" and resets it to 0.
    void MenuHandeling();
    void CheckForLevelUpMenu();
    // Shows, once, what went wrong with saving or loading (World::GetNotices) in the
    // information popup.
    void ShowWaitingNotices();
    void EnableMenu(MenuNames menu);

    void OnClick_Play();
    void OnClick_OpenModeSelection();
    void OnClick_SelectMode();
    void OnClick_CharacterSelection();
    void OnClick_HorseSelection();
    void OnClick_OpenSettings();
    void OnClick_OpenPrivacyPolicy();
    void OnClick_OpenNamePopup();
    void OnClick_OpenStorePopup();
    void OnClick_OpenLanguagePopup();
    void OnClick_OpenGrenadePopup();
    void OnClick_OpenHealthKitPopup();
    void OnClick_OpenDailyReward();
    // The quit question that back shows with no history left, for the main menu's exit button.
    void OnClick_ShowExitPopup();
    void OnClick_CloseExitPopup();
    void OnClick_ExitGame();
    // The share message with this game's store page, through the platform's share service.
    void OnCLick_WhatsAppShare();

    engine::Routine LoadTheLevel(std::string a);
    // Starts LoadTheLevel; the form that buttons and event lists call.
    void StartLoadTheLevel(std::string a);

  private:
    engine::Object& Screen(MenuNames menu) const;
    engine::Object& Popup(SubMenuNames menu) const;

    GameSettings settings_;
};

}  // namespace game
