/*
 * Checks how the menu's canvas handler moves between screens and popups, against the menu scene in
 * a headless world. A test calls Arrive, usually with the stored "next" value that picks the entry
 * screen, then acts through the handler, a button or the Escape key. It compares the handler's
 * history stack and current names with the objects really shown. State the handler reads on
 * arrival, such as a pending level-up or a notice, must be set before Arrive. Where shown screens
 * are checked after direct calls to the handler, a world step usually comes first.
 */
#include "game/menu/canvas_handler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/headless_os_services.h"
#include "engine/input/input_system.h"
#include "engine/reflection/registry.h"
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
    // Calls the back handler directly, without the input system, then runs one frame so that the
    // checks see the screen it settles on.
    void Back() {
        Handler().OnClick_HandleBackMenu();
        world->Step();
    }
    bool ExitShown() { return Shown("Canvas/ExitPopup"); }
    // Refers to the handler's own vector, so it changes with every action; read it again after
    // each step or arrival instead of keeping it.
    const std::vector<M>& History() { return Handler().menusStack; }
};

struct ArrivalCase {
    // Empty means that no value is passed to Arrive, which is a different case from a stored 0.
    std::optional<int> next;
    M screen;
};

// GoogleTest finds this by argument lookup and prints a failing case as "Next3" or "NextAbsent"
// instead of raw bytes.
void PrintTo(const ArrivalCase& c, std::ostream* os) {
    *os << "Next" << (c.next ? std::to_string(*c.next) : std::string("Absent"));
}

// MenuTest already supplies the test base class, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second one.
class ArrivalTest : public CanvasHandlerTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrivalTest, OpensTheScreenThatNextNamesAndResetsIt) {
    Arrive(GetParam().next);
    // The stack starts with a main menu entry and the entry screen goes on top, so arriving at the
    // main menu itself leaves two equal entries. The back tests below depend on that count.
    EXPECT_THAT(History(), ElementsAre(M::MAIN_MENU, GetParam().screen));
    EXPECT_EQ(Handler().currentMenuName, GetParam().screen);
    std::string shown = Get(ScreenPath(GetParam().screen)).GetName();
    EXPECT_THAT(ShownScreens(), ElementsAre(shown));
    // The value is used up by the arrival, so a later visit to the menu does not open the same
    // screen again.
    EXPECT_EQ(P::GetNext(), 0);
    EXPECT_FALSE(ExitShown());
}

// Only 2, 3 and 4 lead away from the main menu; an absent value, 0, 1 and the unknown 7 all fall
// back to it.
INSTANTIATE_TEST_SUITE_P(
    NextValues, ArrivalTest,
    ::testing::Values(ArrivalCase{std::nullopt, M::MAIN_MENU}, ArrivalCase{0, M::MAIN_MENU},
                      ArrivalCase{1, M::MAIN_MENU}, ArrivalCase{2, M::GEAR_SELECTION},
                      ArrivalCase{3, M::LEVEL_SELECTION}, ArrivalCase{4, M::MODE_SELECTION},
                      ArrivalCase{7, M::MAIN_MENU}));

// Arrival leaves two main menu entries. The first back removes one and shows the same screen; the
// second finds a single entry left, keeps it and opens the exit popup.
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
    // With one entry left there is nothing beneath it, and the previous name is the main menu as
    // well.
    EXPECT_EQ(Handler().previousMenuName, M::MAIN_MENU);
    EXPECT_EQ(P::GetNext(), 0);
}

TEST_F(CanvasHandlerTest, BackPressesWalkTheWholeHistoryThenAskToQuit) {
    Arrive(0);
    Handler().ShowMenu(M::GEAR_SELECTION);
    Handler().ShowMenu(M::MODE_SELECTION);
    // Showing the main menu adds an entry like any other screen; it does not reset the history.
    Handler().ShowMenu(M::MAIN_MENU);
    world->Step();
    EXPECT_THAT(History(), ElementsAre(M::MAIN_MENU, M::MAIN_MENU, M::GEAR_SELECTION,
                                       M::MODE_SELECTION, M::MAIN_MENU));
    EXPECT_EQ(Handler().previousMenuName, M::MODE_SELECTION);

    // Five entries allow four backs, each showing the entry below the one removed. The two main
    // menus at the end are the explicit bottom entry and the arrival's own. The fifth back finds
    // one entry and asks to quit.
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
    // Taken after the popup has opened, so the clicks of showing the screen and the popup are left
    // out.
    int clicks = Clicks();

    Back();
    EXPECT_FALSE(Shown("Canvas/Popups/SettingsPopup"));
    EXPECT_FALSE(Handler().isSubMenuVisible);
    EXPECT_THAT(ShownScreens(), ElementsAre("ModeSelection"));
    EXPECT_THAT(History(), ElementsAre(M::MAIN_MENU, M::MAIN_MENU, M::MODE_SELECTION));
    // One click comes from the back press and one from closing the popup, which clicks by itself
    // too.
    EXPECT_EQ(Clicks() - clicks, 2);
}

TEST_F(CanvasHandlerTest, EscapeKeyIsTheBackKey) {
    Arrive(3);
    // Goes through the input system, so this also covers the handler's polling of the key, which
    // Back() skips. The release gets its own frame.
    engine::InputSystem::Of(*world).PressKey(engine::KeyCode::Escape);
    world->Step();
    engine::InputSystem::Of(*world).ReleaseKey(engine::KeyCode::Escape);
    world->Step();
    EXPECT_THAT(ShownScreens(), ElementsAre("MainMenu"));
    EXPECT_THAT(History(), ElementsAre(M::MAIN_MENU));
}

TEST_F(CanvasHandlerTest, HoldingEscapeStepsBackOnlyOnce) {
    Arrive(0);
    Handler().ShowMenu(M::GEAR_SELECTION);
    Handler().ShowMenu(M::MODE_SELECTION);
    auto& input = engine::InputSystem::Of(*world);
    input.PressKey(engine::KeyCode::Escape);
    // The key stays down for five frames, yet only the top entry, the mode selection, goes: the
    // handler must react to the press and not to the key being held.
    world->RunFrames(5);
    input.ReleaseKey(engine::KeyCode::Escape);
    world->Step();
    EXPECT_THAT(ShownScreens(), ElementsAre("GearSelection"));
    EXPECT_THAT(History(), ElementsAre(M::MAIN_MENU, M::MAIN_MENU, M::GEAR_SELECTION));
}

TEST_F(CanvasHandlerTest, APopupShownDirectlyIsNotClosedByBack) {
    Arrive(4);
    // Activating the object directly bypasses ShowSubMenu, so the handler does not count a popup
    // as open. Back therefore walks the history, from the mode selection to the main menu, and
    // leaves the panel alone.
    Get("Canvas/Popups/NamePanel").SetActive(true);
    Back();
    EXPECT_TRUE(Shown("Canvas/Popups/NamePanel"));
    EXPECT_THAT(ShownScreens(), ElementsAre("MainMenu"));
}

TEST_F(CanvasHandlerTest, ShowSubMenuHidesEveryOtherPopup) {
    Arrive(0);
    Handler().OnClick_OpenStorePopup();
    // Opened without closing the store first, so the store can only disappear because showing one
    // popup hides the others.
    Handler().OnClick_OpenDailyReward();
    world->Step();
    EXPECT_FALSE(Shown("Canvas/Popups/StorePopup"));
    EXPECT_TRUE(Shown("Canvas/Popups/DailyReward"));
    EXPECT_EQ(Handler().currentSubMenu, SubMenuNames::DAILY_REWARD);
    Handler().OnClick_CloseSubMenu();
    EXPECT_FALSE(Shown("Canvas/Popups/DailyReward"));
}

TEST_F(CanvasHandlerTest, ShowSubMenuAlsoHidesAPopupThatWasShownDirectly) {
    Arrive(0);
    // Opening and closing the settings first makes the handler's last popup a different one from
    // the name panel. Hiding only that last popup would leave the panel visible; the whole list
    // has to be hidden.
    Handler().OnClick_OpenSettings();
    Handler().OnClick_CloseSubMenu();
    // As the main menu shows the name popup to a player without a name.
    Get("Canvas/Popups/NamePanel").SetActive(true);
    Handler().ShowSubMenu(SubMenuNames::INFO_POPUP);
    EXPECT_FALSE(Shown("Canvas/Popups/NamePanel"));
    EXPECT_TRUE(Shown("Canvas/Popups/InfoPopup"));
}

// Scene data and scripts name screens and popups by their registered names and numbers; each
// name must give the code's value, and the scene's lists must hold the matching object there.
template <class E>
struct ListEntry {
    const char* name;
    E value;
    // Written out separately from the enumerator, so renumbering the enum fails the test instead
    // of quietly shifting which object a stored number means.
    int number;
    const char* object;
};

// Ties three things together for each entry: the enumerator's number, the value registered under
// its name, and the object at that index in the scene's list. The function returns void because
// the ASSERT macros leave it with a plain return.
template <class E>
void ExpectListFollowsNames(const std::vector<CanvasHandler::ObjectRef>& list,
                            const std::vector<ListEntry<E>>& entries) {
    const engine::TypeInfo& type = engine::TypeOf<E>();
    // Equal counts mean that a newly registered name fails here until it gets an entry of its own.
    EXPECT_EQ(type.enumValues.size(), entries.size()) << type.name;
    for (const ListEntry<E>& entry : entries) {
        EXPECT_EQ(static_cast<int>(entry.value), entry.number) << entry.name;
        const engine::EnumValue* registered = type.FindEnumValue(entry.name);
        // Has to stop the function, since the next line dereferences the result; the size check
        // below likewise guards the indexing.
        ASSERT_NE(registered, nullptr) << entry.name;
        EXPECT_EQ(registered->value, entry.number) << entry.name;
        ASSERT_LT(static_cast<size_t>(entry.number), list.size()) << entry.name;
        EXPECT_EQ(list[static_cast<size_t>(entry.number)]->GetName(), entry.object) << entry.name;
    }
}

TEST_F(CanvasHandlerTest, TheScreenListFollowsMenuNames) {
    Arrive(0);
    ExpectListFollowsNames<M>(
        Handler().menusList,
        {{"MAIN_MENU", M::MAIN_MENU, 0, "MainMenu"},
         {"GEAR_SELECTION", M::GEAR_SELECTION, 1, "GearSelection"},
         {"MODE_SELECTION", M::MODE_SELECTION, 2, "ModeSelection"},
         {"LEVEL_SELECTION", M::LEVEL_SELECTION, 3, "LevelSelection"},
         {"CHARACTER_SELECTION", M::CHARACTER_SELECTION, 4, "CharacterSelection"},
         {"HORSE_SELECTION", M::HORSE_SELECTION, 5, "HorseSelection"}});
    // The entries only prove that indexes 0 to 5 are right; this also rules out extra objects at
    // the end of the list.
    EXPECT_EQ(Handler().menusList.size(), 6u);
}

TEST_F(CanvasHandlerTest, ThePopupListFollowsSubMenuNames) {
    Arrive(0);
    using S = SubMenuNames;
    // The numbers have gaps at 6 and 8 to 10, but the list is indexed by number, so it still needs
    // a slot for each gap and at least 15 entries to reach LEVEL_UP_POPUP at 14.
    ExpectListFollowsNames<S>(Handler().subMenusList,
                              {{"NAME_PANEL", S::NAME_PANEL, 0, "NamePanel"},
                               {"PRIVACY_POLICY", S::PRIVACY_POLICY, 1, "PrivacyPolicy"},
                               {"LANGUAGE_POPUP", S::LANGUAGE_POPUP, 2, "LanguagePopup"},
                               {"SETTING_POPUP", S::SETTING_POPUP, 3, "SettingsPopup"},
                               {"STORE", S::STORE, 4, "StorePopup"},
                               {"INFO_POPUP", S::INFO_POPUP, 5, "InfoPopup"},
                               {"LOADING", S::LOADING, 7, "Loading"},
                               {"GRENADE_STORE", S::GRENADE_STORE, 11, "GrenadeStore"},
                               {"HEALTH_KIT_STORE", S::HEALTH_KIT_STORE, 12, "HealthKitStore"},
                               {"DAILY_REWARD", S::DAILY_REWARD, 13, "DailyReward"},
                               {"LEVEL_UP_POPUP", S::LEVEL_UP_POPUP, 14, "LevelUpPopup"}});
}

TEST_F(CanvasHandlerTest, PopupOpenersOpenTheirPopups) {
    Arrive(0);
    struct Opener {
        void (CanvasHandler::*open)();
        const char* popup;
    };
    // Nothing is closed between openers, so each one must also work while the previous popup is
    // still open. A new opener needs only a row here.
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
    // Two shows, one close and one back give one click each. The popup is already closed when back
    // is called, so back does not add the second click seen with an open popup.
    EXPECT_EQ(Clicks() - before, 4);
}

TEST_F(CanvasHandlerTest, PendingLevelUpOpensItsPopupOverTheEntryScreenAndIsClearedAtOnce) {
    // Set before Arrive because the handler looks at it on arrival. The entry screen still opens
    // beneath the popup, and the value returns to 0 so that the reward is not shown twice.
    P::SetShowLevelUpMenu(3);
    Arrive(3);
    EXPECT_TRUE(Shown("Canvas/Popups/LevelUpPopup"));
    EXPECT_TRUE(Handler().isSubMenuVisible);
    EXPECT_THAT(ShownScreens(), ElementsAre("LevelSelection"));
    EXPECT_EQ(P::GetShowLevelUpMenu(), 0);
}

TEST_F(CanvasHandlerTest, NoPendingLevelUpOpensNoPopup) {
    // Unlike the 3 in the test above, a 2 opens nothing and stays stored, so being non-zero is not
    // enough to trigger the popup.
    P::SetShowLevelUpMenu(2);
    Arrive(0);
    EXPECT_FALSE(Shown("Canvas/Popups/LevelUpPopup"));
    EXPECT_FALSE(Handler().isSubMenuVisible);
    EXPECT_EQ(P::GetShowLevelUpMenu(), 2);
}

TEST_F(CanvasHandlerTest, FirstPlayLoadsTheFirstStorySceneAndRemembersIt) {
    Arrive(0);
    // The test means something only for a player who has not used the menu yet, so it stops here
    // if the fixture's save says otherwise.
    ASSERT_FALSE(PlayerDataController::instance->playerData.usedMainMenuBefore);
    Handler().OnClick_Play();
    EXPECT_TRUE(Shown("Canvas/Popups/Loading"));
    EXPECT_THAT(ShownScreens(), ElementsAre("MainMenu"));
    EXPECT_TRUE(PlayerDataController::instance->playerData.usedMainMenuBefore);

    // The flag is on disk at once: a fresh read of the file sees it.
    PlayerDataController& saves = *PlayerDataController::instance;
    // Wipes the copy in memory first; otherwise the flag would still be set from the call above
    // and Load would prove nothing.
    saves.playerData = {};
    saves.Load();
    EXPECT_TRUE(saves.playerData.usedMainMenuBefore);

    // Gives the scene load time to finish; until then the loading popup covers the main menu.
    world->RunFrames(30);
    EXPECT_EQ(world->GetScenes().GetActiveSceneName(), "StoryOne_Levels");
}

TEST_F(CanvasHandlerTest, LaterPlaysOpenTheGearSelection) {
    Arrive(0);
    PlayerDataController::instance->playerData.usedMainMenuBefore = true;
    Click("Canvas/MainMenu/PlayButton");
    EXPECT_THAT(ShownScreens(), ElementsAre("GearSelection"));
    EXPECT_FALSE(Shown("Canvas/Popups/Loading"));
    // Runs as many frames as the first-play test needs to change scene, so staying in "Menu" shows
    // that no load was started.
    world->RunFrames(30);
    EXPECT_EQ(world->GetScenes().GetActiveSceneName(), "Menu");
}

TEST_F(CanvasHandlerTest, ScreenButtonsShowTheirScreens) {
    Arrive(0);
    // The current name changes within the call, so no frame is needed between these steps. Only
    // the check of what is shown at the end waits for one.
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

// Unlike ShowMenu, this neither switches the visible screen nor adds to the history, so back would
// ignore it.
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
    // Stops the test if nothing was recorded, since taking the last call from an empty list would
    // be undefined.
    ASSERT_TRUE(os.WasCalled("ShareText"));
    const auto& call = os.Calls().back();
    EXPECT_EQ(call.name, "ShareText");
    // Reads the settings from the assets folder, so the expected address follows the configuration
    // instead of being repeated here.
    GameSettings settings = GameSettings::Load(testing::AssetsDir() / "config/settings.json");
    EXPECT_EQ(call.argument, "Tovrell, Free Download Dunmarrow from Google Play Store. " +
                                 settings.StoreDetailsUrl());
    // The comparison above would also pass if the configured address were empty on both sides;
    // this makes sure that a store page is really in the text.
    EXPECT_NE(call.argument.find("/store/apps/details?id="), std::string::npos);
}

TEST_F(CanvasHandlerTest, ExitAsksTheWorldToQuit) {
    Arrive(0);
    // Quitting takes two presses: the first only opens the question. The request is recorded on
    // the world, so the test process carries on and can read it.
    Click("Canvas/MainMenu/ExitButton");
    ASSERT_TRUE(ExitShown());
    Click("Canvas/ExitPopup/Window/QuitButton");
    EXPECT_TRUE(world->QuitRequested());
}

TEST_F(CanvasHandlerTest, EveryArrivalStartsAFreshHistory) {
    Arrive(0);
    Handler().ShowMenu(M::GEAR_SELECTION);
    // The gear selection shown before is not carried over: the stack again holds just the main
    // menu and the new entry screen. The static instance must also point at the handler now in
    // use.
    Arrive(2);
    EXPECT_THAT(History(), ElementsAre(M::MAIN_MENU, M::GEAR_SELECTION));
    EXPECT_EQ(CanvasHandler::instance.Get(), &Handler());
}

TEST_F(CanvasHandlerTest, ANoticeAboutSavingIsShownOnceInTheInformationPopup) {
    // Both notices are posted before the arrival, and they come out in posting order, joined by a
    // blank line in one popup.
    world->GetNotices().Post("save file", "Your saved progress could not be read.");
    world->GetNotices().Post("preferences file", "Your settings were damaged.");
    Arrive();
    EXPECT_TRUE(Shown("Canvas/Popups/InfoPopup"));
    EXPECT_EQ(Get("Canvas/Popups/InfoPopup/Window/Message").GetComponent<engine::Text>()->text,
              "Your saved progress could not be read.\n\nYour settings were damaged.");

    Click("Canvas/Popups/InfoPopup/Window/OkButton");
    EXPECT_FALSE(Shown("Canvas/Popups/InfoPopup"));
    Arrive();
    EXPECT_FALSE(Shown("Canvas/Popups/InfoPopup")) << "told once, not on every arrival";
}

// Showing a popup hides the others, so the notice would cover the reward if both opened on one
// arrival. The reward goes first, the notice stays queued, and the second arrival shows it because
// the pending level-up has been cleared by then.
TEST_F(CanvasHandlerTest, ALevelUpRewardKeepsItsTurnAndTheNoticeWaitsForTheNextArrival) {
    P::SetShowLevelUpMenu(3);
    world->GetNotices().Post("save file", "Your saved progress could not be read.");
    Arrive();
    EXPECT_TRUE(Shown("Canvas/Popups/LevelUpPopup"));
    EXPECT_FALSE(Shown("Canvas/Popups/InfoPopup"));
    Handler().OnClick_CloseSubMenu();
    Arrive();
    EXPECT_TRUE(Shown("Canvas/Popups/InfoPopup"));
}

}  // namespace
}  // namespace game
