// The end-of-level screen as every gameplay scene has it: the HUD canvas prefab, played through
// its own buttons.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core_world.h"
#include "engine/core/headless_os_services.h"
#include "engine/core/log.h"
#include "engine/scene/prefab.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"
#include "game/economy/register_economy_types.h"
#include "game/gameplay/game_over_menu_manager.h"
#include "game/gameplay/hud_menu_manager.h"
#include "game/gameplay/register_gameplay_types.h"
#include "game/menu/register_menu_types.h"
#include "game/player/register_player_types.h"
#include "kits/ads/register_ads_types.h"
#include "kits/controller/register_controller_types.h"
#include "kits/minimap/register_minimap_types.h"
#include "kits/touch_input/register_touch_input_types.h"
#include "kits/tween/register_tween_types.h"
#include "temp_dir.h"

namespace game::testing {
namespace {

using Prefs = PlayerPrefsManager;

// Root of the screen inside the prefab; short paths given to Get() are taken relative to it.
constexpr std::string_view kScreen = "HudCanvas/GameOver";

// Builds the real HUD prefab instead of a hand-made hierarchy, so it also covers the references
// and button bindings stored in the asset. Tests open the screen through the HUD, press buttons
// through the UI system, and read the resulting panels, texts and preferences.
class GameOverPrefabTest : public ::testing::Test {
  protected:
    // The component types are registered before the prefab that uses them is instantiated. The
    // flags and the rating counter are static and outlive a test, so they are reset here to keep
    // the tests independent of their order.
    GameOverPrefabTest() {
        kits::RegisterTweenTypes();
        kits::RegisterControllerTypes();
        kits::RegisterTouchInputTypes();
        kits::RegisterMinimapTypes();
        kits::RegisterAdsTypes();
        RegisterEconomyTypes();
        RegisterMenuTypes();
        RegisterPlayerTypes();
        RegisterGameplayTypes();
        Constants::ClearAll();
        GameOverMenuManager::rateScreenCounter = 1;
        world->Instantiate(engine::AssetRef<engine::Prefab>("prefabs/ui/hud_canvas.prefab.json",
                                                            &world->GetAssets()),
                           {0, 0, 0}, glm::quat(1, 0, 0, 0));
        // Lets the new objects run a first frame, in which the HUD can set itself up before a test
        // uses its instance.
        world->Step();
        screen = Get(kScreen).GetComponent<GameOverMenuManager>();
    }

    // Clears the static flags again, so that a result set by a test does not reach whichever test
    // runs next.
    ~GameOverPrefabTest() override { Constants::ClearAll(); }

    // Accepts a full path starting with "HudCanvas" or one relative to the screen: "Victory"
    // becomes "HudCanvas/GameOver/Victory". An unknown path throws, which fails the test with the
    // path in the message instead of dereferencing null.
    engine::Object& Get(std::string_view relative) {
        std::string path = relative.rfind("HudCanvas", 0) == 0
                               ? std::string(relative)
                               : std::string(kScreen) + "/" + std::string(relative);
        engine::Object* object = world->Find(path);
        if (!object) throw std::runtime_error("no object " + path);
        return *object;
    }
    bool Shown(std::string_view path) { return Get(path).ActiveInHierarchy(); }
    // Presses the object through the UI system, so the handler is reached by way of the prefab's
    // binding. An unaccepted click is reported with its path but does not stop the test. The step
    // afterwards lets the effects of the click show.
    void Click(std::string_view path) {
        EXPECT_TRUE(world->GetSystem<engine::UiSystem>()->ClickObject(Get(path))) << path;
        world->Step();
    }
    // Runs 90 frames first so that a counting text reaches its final value. This moves the whole
    // world on, so anything that depends on the current frame has to be checked before it.
    std::string TextOf(std::string_view path) {
        world->RunFrames(90);
        return Get(path).GetComponent<engine::Text>()->text;
    }
    // Opens the screen the way the game does, through the HUD instance. Preferences and result
    // flags must be set beforehand, because activation consumes them.
    void Open() {
        HudMenuManager::instance->OpenGameOverMenu();
        world->Step();
    }

    // The order matters: the world is built from the directory's path and, being declared later,
    // is destroyed before it. The log capture exists before the constructor body runs, so it also
    // records errors from loading the prefab.
    TempDir dir;
    CoreWorld world{dir.Path()};
    engine::LogCapture log;
    GameOverMenuManager* screen = nullptr;
};

// Checks that the references stored in the prefab resolve to something. A renamed or removed
// object would otherwise show up only when the panel that needs it opens.
TEST_F(GameOverPrefabTest, TheScreenReachesEveryPanelItUses) {
    ASSERT_NE(screen, nullptr);
    const GameOverMenuManager& s = *screen;
    // The screen must point to the same HUD that registered itself as the instance, not to another
    // copy.
    EXPECT_EQ(s.hudMenu.Get(), HudMenuManager::instance.Get());
    for (const engine::Object* object :
         {s.victoryMenu.Get(), s.doubleRewardButton.Get(), s.collectRewardMenu.Get(),
          s.victoryTutorialMenu.Get(), s.resultDefendBaseMenu.Get(), s.RateUsMenu.Get(),
          s.nextButton.Get(), s.homeButton.Get(), s.failedMenu.Get(), s.skipMenu.Get(),
          s.skipButton.Get()}) {
        EXPECT_NE(object, nullptr);
    }
    for (const kits::TextTween* tween :
         {s.lvlCompleteHeadshotsText.Get(), s.lvlCompleteEnemyKilledText.Get(),
          s.lvlCompleteCashRewardText.Get(), s.lvlCompleteCurrentCashText.Get(),
          s.lvlCompleteTotalCashText.Get(), s.collectRewardText.Get(), s.reasonToFailText.Get(),
          s.resultRewardTotalCashText.Get(), s.resultEnemyKilledTotalCashText.Get(),
          s.resultFailedTotalCashText.Get()}) {
        EXPECT_NE(tween, nullptr);
    }
    for (const engine::Text* text :
         {s.resultDefendBaseEnemyKilledText2.Get(), s.resultDefendBaseCashRewardText2.Get(),
          s.resultDefendBaseCurrentCashText2.Get(), s.resultDefendBaseTotalCashText2.Get(),
          s.skipPriceText.Get()}) {
        EXPECT_NE(text, nullptr);
    }
    EXPECT_FALSE(Shown(kScreen));
    // Covers the instantiation in the constructor as well, since the capture was already running
    // then.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(GameOverPrefabTest, AWonLevelIsCollectedAndLeftThroughTheButtons) {
    Prefs::SetCash(300);
    Prefs::SetMode(1);
    Prefs::SetCurrentLevelOfStoryOne(6);
    Prefs::SetLevelsOfStory_One(7);
    Constants::isLevelMode = true;
    Constants::isPlayerWin = true;
    Open();
    ASSERT_TRUE(Shown("CollectReward"));
    // The payment is random, so it is measured once here and the later texts are compared with it.
    int paid = Prefs::GetCash() - 300;
    // Time is frozen while this text counts up, so reading the final amount also shows that the
    // prefab's tween runs on real time.
    EXPECT_EQ(TextOf("CollectReward/Window/Amount"), std::to_string(paid));

    Click("CollectReward/Window/CollectButton");
    EXPECT_FALSE(Shown("CollectReward"));
    ASSERT_TRUE(Shown("Victory"));
    EXPECT_EQ(TextOf("Victory/Window/Ledger/Reward"), "Reward : " + std::to_string(paid));
    EXPECT_EQ(TextOf("Victory/Window/Ledger/Current"), "Current : 300");
    EXPECT_EQ(TextOf("Victory/Window/Ledger/Total"), "Total : " + std::to_string(300 + paid));
    EXPECT_FALSE(Shown("Victory/Window/Ledger/Headshots"));
    EXPECT_TRUE(Shown("Victory/Window/NextButton"));
    EXPECT_FALSE(Shown("Victory/Window/HomeButton"));
    // Level 6 was the newest with 7 reached, so the win has already unlocked the next one before
    // the next button is pressed.
    EXPECT_EQ(Prefs::GetLevelsOfStory_One(), 8);

    Click("Victory/Window/NextButton");
    // The button moves the current level from 6 to 7 and restores normal speed, which the screen
    // had set to zero.
    EXPECT_EQ(Prefs::GetCurrentLevelOfStoryOne(), 7);
    EXPECT_EQ(Prefs::GetNext(), 1);
    EXPECT_EQ(world->GetTime().timeScale, 1);
    EXPECT_TRUE(log.Contains("Loading StoryOne_Levels"));
}

TEST_F(GameOverPrefabTest, ALostLevelIsSkippedThroughThePopup) {
    // Exactly the skip price, so the button is offered and a confirmed skip leaves 0.
    Prefs::SetCash(500);
    Prefs::SetMode(1);
    Prefs::SetCurrentLevelOfStoryOne(4);
    Prefs::SetLevelsOfStory_One(5);
    Constants::isTimeOver = true;
    Open();
    ASSERT_TRUE(Shown("Failed"));
    EXPECT_EQ(TextOf("Failed/Window/Reason"), "TIME OVER !");
    EXPECT_EQ(TextOf("Failed/Window/Ledger/Cash"), "Cash : 500");

    Click("Failed/Window/SkipButton");
    ASSERT_TRUE(Shown("SkipPopup"));
    // Declining must close the popup without taking cash, and the skip button has to work again
    // afterwards.
    Click("SkipPopup/Window/NoButton");
    EXPECT_FALSE(Shown("SkipPopup"));
    EXPECT_EQ(Prefs::GetCash(), 500);

    Click("Failed/Window/SkipButton");
    Click("SkipPopup/Window/YesButton");
    EXPECT_EQ(Prefs::GetCash(), 0);
    // Level 4 with 5 reached was the newest, so paying for the skip raises progress to 6.
    EXPECT_EQ(Prefs::GetLevelsOfStory_One(), 6);
    EXPECT_EQ(Prefs::GetNext(), 3);
    EXPECT_TRUE(log.Contains("Loading Menu"));
}

TEST_F(GameOverPrefabTest, TheRatingPromptSendsThePlayerToTheStoreOnce) {
    // A level other than index 0, so that collecting goes to the normal victory panel and not to
    // the tutorial one.
    Prefs::SetCurrentLevelOfStoryOne(2);
    Constants::isLevelMode = true;
    Constants::isPlayerWin = true;
    // Two rewards were collected earlier in the run; the third brings the prompt.
    GameOverMenuManager::rateScreenCounter = 3;
    Open();
    Click("CollectReward/Window/CollectButton");
    ASSERT_TRUE(Shown("RateUs"));

    Click("RateUs/Window/LaterButton");
    EXPECT_FALSE(Shown("RateUs"));
    // Postponing stores nothing, so the player can still be asked another time.
    EXPECT_EQ(Prefs::GetRateGame(), 0);

    // Brought back by hand, because the counter would otherwise need further collected rewards.
    Get("RateUs").SetActive(true);
    Click("RateUs/Window/RateButton");
    EXPECT_FALSE(Shown("RateUs"));
    // The value 3 marks the game as rated and is what keeps the prompt from coming back.
    EXPECT_EQ(Prefs::GetRateGame(), 3);
    // The cast to a reference throws if the world runs on other services, so the test fails at
    // once. The headless services record calls, which lets the link be checked without opening a
    // browser.
    auto& os = dynamic_cast<engine::HeadlessOsServices&>(world->GetOs());
    ASSERT_FALSE(os.Calls().empty());
    EXPECT_EQ(os.Calls().back().name, "OpenURL");
    // Looks for the store page's path alone, so the test does not depend on the app's identifier.
    EXPECT_NE(os.Calls().back().argument.find("/store/apps/details?id="), std::string::npos);
}

}  // namespace
}  // namespace game::testing
