// The menu and the gameplay HUD at every window shape players have: each screen and popup keeps
// every control it offers inside the window, reachable where it is drawn, and apart from every
// other one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/prefab.h"
#include "engine/ui/pointer_target.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/game_over_menu_manager.h"
#include "game/gameplay/hud_menu_manager.h"
#include "game/gameplay/player_spawner_menu_manager.h"
#include "game/menu/canvas_handler.h"
#include "game/player/player_ui_manager.h"
#include "tests/frontend/window_fixture.h"

namespace frontend::testing {
namespace {

// Window size to test, in pixels. The name ends up in the generated test name, where GoogleTest
// accepts letters, digits and underscores only and wants no two parameters alike.
struct Shape {
    const char* name;
    int width;
    int height;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Shape; without it a failing parameter would be printed as raw bytes.
void PrintTo(const Shape& shape, std::ostream* os) {
    *os << shape.name;
}

// Within the 1280 × 720 virtual screen: the phone and wide shapes at full width.
const Shape kShapes[] = {
    {"FourByThree", 960, 720},
    {"SixteenByNine", 1280, 720},
    {"NineteenAndAHalfByNine", 1280, 591},
    {"TwentyOneByNine", 1280, 549},
    {"Smallest", 800, 450},
};

// A pressable object as ReachableControls found it. The rect is a copy from that moment, and the
// object pointer is good only while the world keeps the object, so a list must not be reused after
// the screen changes.
struct Control {
    std::string path;
    engine::ScreenRect rect;
    const engine::Object* object;
};

// Starts at the parent, so an object does not count as its own ancestor. The walk ends at a root,
// whose parent is null, and then answers false.
bool IsAncestor(const engine::Object* above, const engine::Object* object) {
    for (const engine::Object* o = object->GetParent(); o; o = o->GetParent()) {
        if (o == above) return true;
    }
    return false;
}

class WindowShapesTest : public WindowTest, public ::testing::WithParamInterface<Shape> {
  protected:
    // Asks SDL for the size, then waits until the drawable size agrees, because a window system
    // may apply the change late. The wait is bounded: at most 50 rounds of 10 ms plus one frame
    // each, after which the assertion reports the size that was really reached.
    void Resize(int width, int height) {
        SDL_SetWindowSize(frontend->GetWindow().Handle(), width, height);
        const glm::ivec2 wanted(width, height);
        for (int i = 0; i < 50 && frontend->GetWindow().DrawableSize() != wanted; ++i) {
            SDL_Delay(10);
            RunFrames(1);
        }
        // One more frame after the sizes agree, since the loop may not have run at all; the UI
        // system must have taken over the new size before the check below and before a test
        // measures rects.
        RunFrames(1);
        ASSERT_EQ(frontend->GetWindow().DrawableSize(), wanted) << "the window did not resize";
        ASSERT_EQ(*world->GetSystem<engine::UiSystem>()->GetScreenSize(), glm::vec2(wanted));
    }

    // Every enabled pointer target that a press at its centre reaches.
    std::vector<Control> ReachableControls() {
        auto& ui = *world->GetSystem<engine::UiSystem>();
        std::vector<Control> found;
        for (engine::PointerTarget* target : world->FindObjectsOfType<engine::PointerTarget>()) {
            // Disabled targets take no press, so they may lie outside the window or under
            // something else.
            if (!target->IsEnabled()) continue;
            const engine::Object& object = target->GetGameObject();
            auto* rect = object.GetComponent<engine::RectTransform>();
            if (!rect) continue;
            const engine::ScreenRect r = rect->GetScreenRect();
            // Presses the middle of the rect: for x 100 and width 40 the ray goes through x 120. A
            // control with its centre off the window or under a popup is not hit as itself and so
            // drops out of the list, which is how a covered screen stays out of the overlap check.
            std::optional<engine::DrawItem> hit = ui.Raycast(r.x + r.w / 2, r.y + r.h / 2);
            if (!hit) continue;
            const engine::Object* reached = hit->object;
            // The topmost item is often a label or picture inside a button, so climb to the
            // nearest object that carries a pointer target. If that is a different target, this
            // one is covered at its centre and is skipped.
            while (reached && !reached->GetComponent<engine::PointerTarget>()) {
                reached = reached->GetParent();
            }
            if (reached != &object) continue;
            found.push_back({object.GetPath(), r, &object});
        }
        return found;
    }

    // Checks the state on screen now: callers switch the panels and run frames first. The label
    // goes into the trace, so a failure names the screen it belongs to.
    void ExpectFitting(const std::string& what) {
        SCOPED_TRACE(what);
        const glm::vec2 size(frontend->GetWindow().DrawableSize());
        const std::vector<Control> controls = ReachableControls();
        // With no controls both loops below would pass without checking anything, so an empty
        // screen has to fail here.
        EXPECT_FALSE(controls.empty()) << "nothing to press";
        for (const Control& c : controls) {
            // Half a pixel of slack absorbs rounding in scaled layouts: a left edge at -0.4
            // passes, one at -0.6 fails.
            EXPECT_TRUE(c.rect.x >= -0.5f && c.rect.y >= -0.5f &&
                        c.rect.x + c.rect.w <= size.x + 0.5f &&
                        c.rect.y + c.rect.h <= size.y + 0.5f)
                << c.path << " at " << c.rect.x << "," << c.rect.y << " " << c.rect.w << "×"
                << c.rect.h << " leaves the " << size.x << "×" << size.y << " window";
        }
        for (size_t i = 0; i < controls.size(); ++i) {
            // Starting at i + 1 compares a pair once and keeps a control from being compared with
            // itself.
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const Control& a = controls[i];
                const Control& b = controls[j];
                // A control nested in another pressable object lies inside it by design, so such a
                // pair is no collision.
                if (IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object)) continue;
                // Width of the shared strip, negative when the two are apart. With a from 0 to 100
                // and b from 90 to 150 it is min(100, 150) - max(0, 90) = 10.
                const float w = std::min(a.rect.x + a.rect.w, b.rect.x + b.rect.w) -
                                std::max(a.rect.x, b.rect.x);
                const float h = std::min(a.rect.y + a.rect.h, b.rect.y + b.rect.h) -
                                std::max(a.rect.y, b.rect.y);
                // Both extents must exceed the slack: controls that share an edge, or stand one
                // above the other in the same column, give a zero or negative extent and pass.
                EXPECT_FALSE(w > 0.5f && h > 0.5f) << a.path << " overlaps " << b.path;
            }
        }
    }
};

TEST_P(WindowShapesTest, EveryMenuScreenAndPopupFitsWithControlsApart) {
    Resize(GetParam().width, GetParam().height);
    LoadScene("Menu");
    game::CanvasHandler& menu = *game::CanvasHandler::instance;
    using game::MenuNames;
    for (MenuNames screen :
         {MenuNames::MAIN_MENU, MenuNames::GEAR_SELECTION, MenuNames::MODE_SELECTION,
          MenuNames::LEVEL_SELECTION, MenuNames::CHARACTER_SELECTION, MenuNames::HORSE_SELECTION}) {
        menu.ShowMenu(screen);
        // Frames run between opening and measuring, so that the rects and the raycast reflect the
        // new screen and not the one before it.
        RunFrames(2);
        ExpectFitting("screen " + std::to_string(static_cast<int>(screen)));
    }
    using game::SubMenuNames;
    for (SubMenuNames popup :
         {SubMenuNames::NAME_PANEL, SubMenuNames::PRIVACY_POLICY, SubMenuNames::LANGUAGE_POPUP,
          SubMenuNames::SETTING_POPUP, SubMenuNames::STORE, SubMenuNames::INFO_POPUP,
          SubMenuNames::GRENADE_STORE, SubMenuNames::HEALTH_KIT_STORE, SubMenuNames::DAILY_REWARD,
          SubMenuNames::LEVEL_UP_POPUP}) {
        menu.ShowSubMenu(popup);
        RunFrames(2);
        ExpectFitting("popup " + std::to_string(static_cast<int>(popup)));
        // Closed before the next one opens, so that two popups are not measured on top of each
        // other.
        menu.OnClick_CloseSubMenu();
    }
    menu.OnClick_ShowExitPopup();
    RunFrames(2);
    ExpectFitting("exit question");
}

TEST_P(WindowShapesTest, TheGameplayHudFitsWithControlsApart) {
    Resize(GetParam().width, GetParam().height);
    // A horse level with the map: every control the HUD can show at the start of play.
    game::PlayerPrefsManager::SetMode(1);
    // Mode and level are stored before the load, so the scene finds them in place when it starts.
    game::PlayerPrefsManager::SetCurrentLevelOfStoryOne(3);
    LoadScene("StoryOne_Levels");
    RunFrames(2);
    ExpectFitting("briefing");
    game::HudMenuManager& hud = *game::HudMenuManager::instance;
    hud.playerSpawnerMenuManager->SpawnPlayer();
    hud.OnClick_StartGame();
    RunFrames(2);
    ExpectFitting("play");
    // Everything the control panel can show on foot at once: the seven weapons, the health kit,
    // camera and bow zoom, lock-on, the context action and the offer of a horse nearby; then
    // each of the other control sets in its place.
    game::PlayerUIManager& panel = *hud.playerUI;
    panel.HideWeaponButton(true);
    for (const auto& button : {panel.zoomButton, panel.bowZoomButton, panel.actionButton,
                               panel.mountButton, panel.healthKitButton, panel.lockOnButton,
                               panel.jumpButton, panel.combatButton, panel.combatButton2}) {
        // Switched on directly instead of through play, which would hardly offer them all at the
        // same moment; this gives the most crowded layout.
        button->SetActive(true);
    }
    RunFrames(2);
    ExpectFitting("every button on foot");
    panel.ShowHorseControls();
    panel.disMountButton->SetActive(true);
    RunFrames(2);
    ExpectFitting("riding");
    panel.ShowSwimControls();
    RunFrames(2);
    ExpectFitting("swimming");
    panel.ShowClimbControls();
    RunFrames(2);
    ExpectFitting("climbing");
    // Leaves the climbing set, so the popups below are all measured over the same controls.
    panel.ShowTPSControls();
    // The info menu is held as a component, so its game object's address is taken to fit in one
    // list with the others.
    for (engine::Object* popup : {hud.storeMenu.Get(), hud.grenadeStoreMenu.Get(),
                                  hud.healthKitStoreMenu.Get(), &hud.infoMenu->GetGameObject()}) {
        popup->SetActive(true);
        RunFrames(2);
        ExpectFitting(popup->GetName());
        // Hidden again so that it does not cover the next popup or the pause menu.
        popup->SetActive(false);
    }
    hud.OnClick_PauseMenu();
    RunFrames(2);
    ExpectFitting("pause menu");
}

TEST_P(WindowShapesTest, EveryEndOfLevelPanelFitsWithControlsApart) {
    Resize(GetParam().width, GetParam().height);
    // The canvas is created from its prefab alone, with no level around it. glm::quat takes w
    // first, so this is the identity rotation.
    world->Instantiate(
        engine::AssetRef<engine::Prefab>("prefabs/ui/hud_canvas.prefab.json", &world->GetAssets()),
        {0, 0, 0}, glm::quat(1, 0, 0, 0));
    RunFrames(1);
    engine::Object* screenObject = world->Find("HudCanvas/GameOver");
    ASSERT_NE(screenObject, nullptr);
    // Shown with no outcome set, the screen opens its failure panel; each panel is then checked
    // alone, with every button it can offer (skip included) switched on.
    screenObject->SetActive(true);
    auto& screen = *screenObject->GetComponent<game::GameOverMenuManager>();
    screen.skipButton->SetActive(true);
    const engine::Ref<engine::Object> panels[] = {screen.collectRewardMenu, screen.victoryMenu,
                                                  screen.victoryTutorialMenu,
                                                  screen.resultDefendBaseMenu, screen.failedMenu};
    // Clears the failure panel that activation opened; otherwise it would be measured together
    // with the first panel of the loop.
    for (const auto& panel : panels) panel->SetActive(false);
    for (const auto& panel : panels) {
        panel->SetActive(true);
        RunFrames(2);
        ExpectFitting("end-of-level panel " + panel->GetName());
        panel->SetActive(false);
    }
    // The popups come over a panel and must keep it out of reach.
    for (const auto& [popup, over] : {std::pair{screen.skipMenu, screen.failedMenu},
                                      std::pair{screen.RateUsMenu, screen.victoryMenu}}) {
        // The panel goes on beneath the popup. A panel button that can still be reached joins the
        // list and fails if it overlaps a popup control.
        over->SetActive(true);
        popup->SetActive(true);
        RunFrames(2);
        ExpectFitting("end-of-level popup " + popup->GetName());
        popup->SetActive(false);
        over->SetActive(false);
    }
}

// Runs the three tests above once for each of the five shapes, fifteen in all, with names that end
// in the shape, such as /Smallest.
INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapesTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace frontend::testing
