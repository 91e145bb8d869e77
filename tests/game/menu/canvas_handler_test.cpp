#include "game/menu/canvas_handler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/headless_os_services.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_manager.h"
#include "game/core/game_settings.h"
#include "game/core/player_data_controller.h"
#include "game/core/player_prefs_manager.h"
#include "menu_world.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using P = PlayerPrefsManager;
using M = MenuNames;
using testing::MenuTest;

class CanvasHandlerTest : public MenuTest {
  protected:
    void Back() {
        Handler().OnClick_HandleBackMenu();
        world->Step();
    }
    bool ExitShown() { return Shown("Canvas/ExitPopup"); }
    const std::vector<M>& History() { return Handler().menusStack; }
};

struct ArrivalCase {
    std::optional<int> next;
    M screen;
};

void PrintTo(const ArrivalCase& c, std::ostream* os) {
    *os << "Next" << (c.next ? std::to_string(*c.next) : std::string("Absent"));
}

class ArrivalTest : public CanvasHandlerTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrivalTest, OpensTheScreenThatNextNamesAndResetsIt) {
    Arrive(GetParam().next);
    EXPECT_THAT(History(), ElementsAre(M::MAIN_MENU, GetParam().screen));
    EXPECT_EQ(Handler().currentMenuName, GetParam().screen);
    std::string shown = Get(ScreenPath(GetParam().screen)).GetName();
    EXPECT_THAT(ShownScreens(), ElementsAre(shown));
    EXPECT_EQ(P::GetNext(), 0);
    EXPECT_FALSE(ExitShown());
}

INSTANTIATE_TEST_SUITE_P(
    NextValues, ArrivalTest,
    ::testing::Values(ArrivalCase{std::nullopt, M::MAIN_MENU}, ArrivalCase{0, M::MAIN_MENU},
                      ArrivalCase{1, M::MAIN_MENU}, ArrivalCase{2, M::GEAR_SELECTION},
                      ArrivalCase{3, M::LEVEL_SELECTION}, ArrivalCase{4, M::MODE_SELECTION},
                      ArrivalCase{7, M::MAIN_MENU}));

TEST_F(CanvasHandlerTest, WithNextZeroTheFirstBackKeepsTheMainMenuAndTheSecondAsksToQuit) {
    Arrive(0);
    Back();
    EXPECT_THAT(History(), ElementsAre(M::MAIN_MENU));
    EXPECT_THAT(ShownScreens(), ElementsAre("MainMenu"));
    EXPECT_FALSE(ExitShown());
    Back();
    EXPECT_TRUE(ExitShown());
    EXPECT_THAT(ShownScreens(), ElementsAre("MainMenu"));
}

TEST_F(CanvasHandlerTest, WithNextThreeBackReturnsFromLevelSelectionToTheMainMenu) {
    Arrive(3);
    EXPECT_THAT(ShownScreens(), ElementsAre("LevelSelection"));
    Back();
    EXPECT_THAT(ShownScreens(), ElementsAre("MainMenu"));
    EXPECT_EQ(Handler().currentMenuName, M::MAIN_MENU);
    EXPECT_EQ(Handler().previousMenuName, M::MAIN_MENU);
    EXPECT_EQ(P::GetNext(), 0);
}

TEST_F(CanvasHandlerTest, BackPressesWalkTheWholeHistoryThenAskToQuit) {
    Arrive(0);
    Handler().ShowMenu(M::GEAR_SELECTION);
    Handler().ShowMenu(M::MODE_SELECTION);
    Handler().ShowMenu(M::MAIN_MENU);
    world->Step();
    EXPECT_THAT(History(), ElementsAre(M::MAIN_MENU, M::MAIN_MENU, M::GEAR_SELECTION,
                                       M::MODE_SELECTION, M::MAIN_MENU));
    EXPECT_EQ(Handler().previousMenuName, M::MODE_SELECTION);

    const char* expected[] = {"ModeSelection", "GearSelection", "MainMenu", "MainMenu"};
    for (const char* screen : expected) {
        Back();
        EXPECT_THAT(ShownScreens(), ElementsAre(screen));
        EXPECT_FALSE(ExitShown()) << screen;
    }
    Back();
    EXPECT_TRUE(ExitShown());
    // The question stays until one of its buttons acts; another back shows it again.
    Back();
    EXPECT_TRUE(ExitShown());
    Handler().OnClick_CloseExitPopup();
    EXPECT_FALSE(ExitShown());
}

TEST_F(CanvasHandlerTest, BackWithAPopupOpenClosesOnlyThePopupWithTwoClicks) {
    Arrive(0);
    Handler().ShowMenu(M::MODE_SELECTION);
    Handler().OnClick_OpenSettings();
    world->Step();
    ASSERT_TRUE(Shown("Canvas/Popups/SettingsPopup"));
    int clicks = Clicks();

    Back();
    EXPECT_FALSE(Shown("Canvas/Popups/SettingsPopup"));
    EXPECT_FALSE(Handler().isSubMenuVisible);
    EXPECT_THAT(ShownScreens(), ElementsAre("ModeSelection"));
    EXPECT_THAT(History(), ElementsAre(M::MAIN_MENU, M::MAIN_MENU, M::MODE_SELECTION));
    EXPECT_EQ(Clicks() - clicks, 2);
}

TEST_F(CanvasHandlerTest, EscapeKeyIsTheBackKey) {
    Arrive(3);
    engine::InputSystem::Of(*world).PressKey(engine::KeyCode::Escape);
    world->Step();
    engine::InputSystem::Of(*world).ReleaseKey(engine::KeyCode::Escape);
    world->Step();
    EXPECT_THAT(ShownScreens(), ElementsAre("MainMenu"));
    EXPECT_THAT(History(), ElementsAre(M::MAIN_MENU));
}

TEST_F(CanvasHandlerTest, APopupShownDirectlyIsNotClosedByBack) {
    Arrive(4);
    Get("Canvas/Popups/NamePanel").SetActive(true);
    Back();
    EXPECT_TRUE(Shown("Canvas/Popups/NamePanel"));
    EXPECT_THAT(ShownScreens(), ElementsAre("MainMenu"));
}

TEST_F(CanvasHandlerTest, ShowSubMenuHidesEveryOtherPopup) {
    Arrive(0);
    Handler().OnClick_OpenStorePopup();
    Handler().OnClick_OpenDailyReward();
    world->Step();
    EXPECT_FALSE(Shown("Canvas/Popups/StorePopup"));
    EXPECT_TRUE(Shown("Canvas/Popups/DailyReward"));
    EXPECT_EQ(Handler().currentSubMenu, SubMenuNames::DAILY_REWARD);
    Handler().OnClick_CloseSubMenu();
    EXPECT_FALSE(Shown("Canvas/Popups/DailyReward"));
}

TEST_F(CanvasHandlerTest, PopupOpenersOpenTheirPopups) {
    Arrive(0);
    struct Opener {
        void (CanvasHandler::*open)();
        const char* popup;
    };
    const Opener openers[] = {
        {&CanvasHandler::OnClick_OpenNamePopup, "NamePanel"},
        {&CanvasHandler::OnClick_OpenPrivacyPolicy, "PrivacyPolicy"},
        {&CanvasHandler::OnClick_OpenLanguagePopup, "LanguagePopup"},
        {&CanvasHandler::OnClick_OpenSettings, "SettingsPopup"},
        {&CanvasHandler::OnClick_OpenStorePopup, "StorePopup"},
        {&CanvasHandler::OnClick_OpenGrenadePopup, "GrenadeStore"},
        {&CanvasHandler::OnClick_OpenHealthKitPopup, "HealthKitStore"},
        {&CanvasHandler::OnClick_OpenDailyReward, "DailyReward"},
    };
    for (const Opener& opener : openers) {
        (Handler().*opener.open)();
        EXPECT_TRUE(Shown(std::string("Canvas/Popups/") + opener.popup)) << opener.popup;
        EXPECT_TRUE(Handler().isSubMenuVisible);
    }
}

TEST_F(CanvasHandlerTest, EveryShowCloseAndBackClicks) {
    Arrive(0);
    int before = Clicks();
    Handler().ShowMenu(M::GEAR_SELECTION);
    Handler().ShowSubMenu(SubMenuNames::INFO_POPUP);
    Handler().OnClick_CloseSubMenu();
    Handler().OnClick_HandleBackMenu();
    EXPECT_EQ(Clicks() - before, 4);
}

TEST_F(CanvasHandlerTest, PendingLevelUpOpensItsPopupOverTheEntryScreenAndIsClearedAtOnce) {
    P::SetShowLevelUpMenu(3);
    Arrive(3);
    EXPECT_TRUE(Shown("Canvas/Popups/LevelUpPopup"));
    EXPECT_TRUE(Handler().isSubMenuVisible);
    EXPECT_THAT(ShownScreens(), ElementsAre("LevelSelection"));
    EXPECT_EQ(P::GetShowLevelUpMenu(), 0);
}

TEST_F(CanvasHandlerTest, NoPendingLevelUpOpensNoPopup) {
    P::SetShowLevelUpMenu(2);
    Arrive(0);
    EXPECT_FALSE(Shown("Canvas/Popups/LevelUpPopup"));
    EXPECT_FALSE(Handler().isSubMenuVisible);
    EXPECT_EQ(P::GetShowLevelUpMenu(), 2);
}

TEST_F(CanvasHandlerTest, FirstPlayLoadsTheFirstStorySceneAndRemembersIt) {
    Arrive(0);
    ASSERT_FALSE(PlayerDataController::instance->playerData.usedMainMenuBefore);
    Handler().OnClick_Play();
    EXPECT_TRUE(Shown("Canvas/Popups/Loading"));
    EXPECT_THAT(ShownScreens(), ElementsAre("MainMenu"));
    EXPECT_TRUE(PlayerDataController::instance->playerData.usedMainMenuBefore);

    // The flag is on disk at once: a fresh read of the file sees it.
    PlayerDataController& saves = *PlayerDataController::instance;
    saves.playerData = {};
    saves.Load();
    EXPECT_TRUE(saves.playerData.usedMainMenuBefore);

    world->RunFrames(30);
    EXPECT_EQ(world->GetScenes().GetActiveSceneName(), "StoryOne_Levels");
}

TEST_F(CanvasHandlerTest, LaterPlaysOpenTheGearSelection) {
    Arrive(0);
    PlayerDataController::instance->playerData.usedMainMenuBefore = true;
    Click("Canvas/MainMenu/PlayButton");
    EXPECT_THAT(ShownScreens(), ElementsAre("GearSelection"));
    EXPECT_FALSE(Shown("Canvas/Popups/Loading"));
    world->RunFrames(30);
    EXPECT_EQ(world->GetScenes().GetActiveSceneName(), "Menu");
}

TEST_F(CanvasHandlerTest, ScreenButtonsShowTheirScreens) {
    Arrive(0);
    Handler().OnClick_OpenModeSelection();
    EXPECT_EQ(Handler().currentMenuName, M::MODE_SELECTION);
    Handler().OnClick_SelectMode();
    EXPECT_EQ(Handler().currentMenuName, M::LEVEL_SELECTION);
    Handler().OnClick_CharacterSelection();
    EXPECT_EQ(Handler().currentMenuName, M::CHARACTER_SELECTION);
    Handler().OnClick_HorseSelection();
    EXPECT_EQ(Handler().currentMenuName, M::HORSE_SELECTION);
    world->Step();
    EXPECT_THAT(ShownScreens(), ElementsAre("HorseSelection"));
}

TEST_F(CanvasHandlerTest, EnableMenuOnlyRecordsTheActiveMenu) {
    Arrive(0);
    Handler().EnableMenu(M::HORSE_SELECTION);
    EXPECT_EQ(Handler().activeMenu, M::HORSE_SELECTION);
    EXPECT_THAT(ShownScreens(), ElementsAre("MainMenu"));
    EXPECT_THAT(History(), ElementsAre(M::MAIN_MENU, M::MAIN_MENU));
}

TEST_F(CanvasHandlerTest, ShareSendsTheSubjectAndTheBodyWithTheStorePage) {
    Arrive(0);
    Handler().OnCLick_WhatsAppShare();
    auto& os = static_cast<engine::HeadlessOsServices&>(world->GetOs());
    ASSERT_TRUE(os.WasCalled("ShareText"));
    const auto& call = os.Calls().back();
    EXPECT_EQ(call.name, "ShareText");
    GameSettings settings = GameSettings::Load(testing::AssetsDir() / "config/settings.json");
    EXPECT_EQ(call.argument, "Tovrell, Free Download Dunmarrow from Google Play Store. " +
                                 settings.StoreDetailsUrl());
    EXPECT_NE(call.argument.find("/store/apps/details?id="), std::string::npos);
}

TEST_F(CanvasHandlerTest, ExitAsksTheWorldToQuit) {
    Arrive(0);
    Click("Canvas/MainMenu/ExitButton");
    ASSERT_TRUE(ExitShown());
    Click("Canvas/ExitPopup/Window/QuitButton");
    EXPECT_TRUE(world->QuitRequested());
}

TEST_F(CanvasHandlerTest, EveryArrivalStartsAFreshHistory) {
    Arrive(0);
    Handler().ShowMenu(M::GEAR_SELECTION);
    Arrive(2);
    EXPECT_THAT(History(), ElementsAre(M::MAIN_MENU, M::GEAR_SELECTION));
    EXPECT_EQ(CanvasHandler::instance.Get(), &Handler());
}

}  // namespace
}  // namespace game
