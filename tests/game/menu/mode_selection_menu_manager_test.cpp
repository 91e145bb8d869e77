/*
 * Checks the mode selection screen: which mode is stored, which group image is marked, when the
 * defend group is open and where Next leads. Tests reach the screen through Open after arriving
 * elsewhere, or directly by arriving with Next set to 4. The first showing overwrites the stored
 * mode with 1, so tests that need another mode choose or store it after that. From there modes 1
 * and 2 stay in the menu and go to level selection, while 3 to 5 load a scene.
 */
#include "game/menu/mode_selection_menu_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "game/core/player_prefs_manager.h"
#include "menu_world.h"

namespace game {
namespace {

using P = PlayerPrefsManager;
using M = MenuNames;
using ::testing::ElementsAre;

constexpr const char* kScreen = "Canvas/ModeSelection";
constexpr const char* kOff = "ui/panel.png";
constexpr const char* kOn = "ui/button_selected.png";

class ModeSelectionTest : public testing::MenuTest {
  protected:
    ModeSelectionMenuManager& Modes() {
        return *Get(kScreen).GetComponent<ModeSelectionMenuManager>();
    }
    // The four group images' sprites: campaign, team battle, defend, zombie.
    std::vector<std::string> Sprites() {
        return {Modes().campaignButton->sprite, Modes().pvpButton->sprite,
                Modes().defendModeButton->sprite, Modes().zombieButton->sprite};
    }
    bool DefendInteractable() {
        return Get("Canvas/ModeSelection/DefendBase").GetComponent<engine::Button>()->interactable;
    }
    void Open() {
        Handler().OnClick_OpenModeSelection();
        world->Step();
    }
};

TEST_F(ModeSelectionTest, FirstShowingChoosesStoryOne) {
    P::SetMode(5);
    Arrive(0);
    Open();
    EXPECT_EQ(P::GetMode(), 1);
    EXPECT_THAT(Sprites(), ElementsAre(kOn, kOff, kOff, kOff));
}

TEST_F(ModeSelectionTest, ArrivingThroughNextFourChoosesStoryOneAgain) {
    P::SetMode(4);
    Arrive(4);
    EXPECT_EQ(P::GetMode(), 1);
}

// Opening the screen may click by itself, so two openings are compared: their difference of 1 is
// the click of the automatic choice. The count is taken again after going back, which keeps that
// step's sounds out.
TEST_F(ModeSelectionTest, ChoosingStoryOneOnTheFirstShowingClicksOnce) {
    Arrive(0);
    int before = Clicks();
    Open();
    int firstShowing = Clicks() - before;
    Handler().OnClick_HandleBackMenu();
    before = Clicks();
    Open();
    int laterShowing = Clicks() - before;
    EXPECT_EQ(firstShowing - laterShowing, 1);
}

// Going back and opening again does not repeat the automatic choice, so mode 5 and its mark
// remain.
TEST_F(ModeSelectionTest, LaterShowingsKeepTheChoice) {
    Arrive(0);
    Open();
    Modes().OnClick_SelectMode(5);
    Handler().OnClick_HandleBackMenu();
    Open();
    EXPECT_EQ(P::GetMode(), 5);
    EXPECT_THAT(Sprites(), ElementsAre(kOff, kOff, kOff, kOn));
}

// The expected paths follow the order of Sprites(). Modes 1 and 2 share the campaign image, so
// five modes mark four groups.
struct SelectCase {
    int index;
    std::vector<std::string> sprites;
};

void PrintTo(const SelectCase& c, std::ostream* os) {
    *os << "Mode" << c.index;
}

class SelectModeTest : public ModeSelectionTest,
                       public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectModeTest, StoresTheModeAndMarksItsGroup) {
    Arrive(4);
    int clicks = Clicks();
    Modes().OnClick_SelectMode(GetParam().index);
    EXPECT_EQ(P::GetMode(), GetParam().index);
    EXPECT_EQ(Sprites(), GetParam().sprites);
    EXPECT_EQ(Clicks() - clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, SelectModeTest,
                         ::testing::Values(SelectCase{1, {kOn, kOff, kOff, kOff}},
                                           SelectCase{2, {kOn, kOff, kOff, kOff}},
                                           SelectCase{3, {kOff, kOn, kOff, kOff}},
                                           SelectCase{4, {kOff, kOff, kOn, kOff}},
                                           SelectCase{5, {kOff, kOff, kOff, kOn}}));

// Mode 3 is chosen first so that an unwanted reset to 1 would show. For 0, 6 and -1 the click
// still sounds, but the mode and the mark stay.
TEST_F(ModeSelectionTest, AnIndexOutsideTheModesOnlyClicks) {
    Arrive(4);
    Modes().OnClick_SelectMode(3);
    int clicks = Clicks();
    for (int index : {0, 6, -1}) Modes().OnClick_SelectMode(index);
    EXPECT_EQ(P::GetMode(), 3);
    EXPECT_THAT(Sprites(), ElementsAre(kOff, kOn, kOff, kOff));
    EXPECT_EQ(Clicks() - clicks, 3);
}

struct UnlockCase {
    int level;
    bool open;
};

void PrintTo(const UnlockCase& c, std::ostream* os) {
    *os << "Level" << c.level;
}

class DefendLockTest : public ModeSelectionTest,
                       public ::testing::WithParamInterface<UnlockCase> {};

// Levels are stored from 0, so 2 is the third level and the first that opens the group; 0 and 1
// leave it locked. Both the level and the log capture must be in place before Arrive, since
// showing the screen reads the level and logs it.
TEST_P(DefendLockTest, OpensFromTheThirdStoryLevel) {
    P::SetCurrentLevelOfStoryOne(GetParam().level);
    engine::LogCapture log;
    Arrive(4);
    EXPECT_TRUE(log.Contains("GetCurrentLevelOfStoryOne: " + std::to_string(GetParam().level)));
    EXPECT_EQ(Shown("Canvas/ModeSelection/DefendBase/Locked"), !GetParam().open);
    EXPECT_EQ(DefendInteractable(), GetParam().open);
}

INSTANTIATE_TEST_SUITE_P(Levels, DefendLockTest,
                         ::testing::Values(UnlockCase{0, false}, UnlockCase{1, false},
                                           UnlockCase{2, true}, UnlockCase{7, true}));

TEST_F(ModeSelectionTest, StoryModesContinueToLevelSelection) {
    for (int mode : {1, 2}) {
        // Loading the menu again gives the second mode a fresh start after the first has moved on
        // to level selection.
        Arrive(4);
        Modes().OnClick_SelectMode(mode);
        Modes().OnClick_Next();
        world->Step();
        EXPECT_THAT(ShownScreens(), ElementsAre("LevelSelection")) << mode;
        EXPECT_EQ(world->GetScenes().GetActiveSceneName(), "Menu");
    }
}

struct LoadCase {
    int mode;
    const char* scene;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << "Mode" << c.mode << "_" << c.scene;
}

class ModeSceneTest : public ModeSelectionTest, public ::testing::WithParamInterface<LoadCase> {};

// Modes 3 and 4 load the same scene, so the stored mode, checked after the load, is what tells
// them apart.
TEST_P(ModeSceneTest, WaveAndArenaModesLoadTheirScene) {
    P::SetCurrentLevelOfStoryOne(5);
    Arrive(4);
    Modes().OnClick_SelectMode(GetParam().mode);
    Modes().OnClick_Next();
    EXPECT_TRUE(Shown("Canvas/Popups/Loading"));
    world->RunFrames(30);
    EXPECT_EQ(world->GetScenes().GetActiveSceneName(), GetParam().scene);
    EXPECT_EQ(P::GetMode(), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeSceneTest,
                         ::testing::Values(LoadCase{3, "DefendTheBase"},
                                           LoadCase{4, "DefendTheBase"},
                                           LoadCase{5, "ZombieMode"}));

TEST_F(ModeSelectionTest, AStoredModeOutsideTheRangeGoesNowhere) {
    Arrive(4);
    P::SetMode(9);
    Modes().OnClick_Next();
    // Waits as long as the tests above allow for a load, so that a scene change would have shown.
    world->RunFrames(30);
    EXPECT_THAT(ShownScreens(), ElementsAre("ModeSelection"));
    EXPECT_EQ(world->GetScenes().GetActiveSceneName(), "Menu");
}

}  // namespace
}  // namespace game
