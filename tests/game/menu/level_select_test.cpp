/*
 * Checks how a level index maps to a scene name, and how choosing, paging and playing behave in
 * the real menu scene. The mapping tests need no world; the others arrive with Next set to 3,
 * which opens the level screen, and then call LevelSelect directly or click its objects. A choice
 * moves the highlight and, in mode 1, also the counter and the briefing panel. Playing turns that
 * counter into the saved level and the scene to load.
 */
#include "game/menu/level_select.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/player_prefs_manager.h"
#include "game/menu/level_objective.h"
#include "kits/tween/typewriter_text.h"
#include "menu_world.h"

namespace game {
namespace {

using P = PlayerPrefsManager;
using ::testing::ElementsAre;

TEST(DertermineLevelTest, MapsEveryLevelIndexToItsScene) {
    // Six indexes stay in the first story's scene, and so does anything below 0 or above 24; for
    // example 9 gives StoryOne_Levels and 11 gives StoryTwo_Levels.
    const std::set<int> storyOne = {0, 3, 6, 9, 10, 17};
    LevelSelect select;
    for (int index = -1; index <= 30; ++index) {
        bool one = index < 0 || index > 24 || storyOne.count(index) > 0;
        EXPECT_EQ(select.DertermineLevel(index), one ? "StoryOne_Levels" : "StoryTwo_Levels")
            << "level index " << index;
    }
}

TEST(DertermineLevelTest, UsesTheConfiguredSceneNames) {
    LevelSelect select;
    select.storySceneName_One = "A";
    select.storySceneName_Two = "B";
    EXPECT_EQ(select.DertermineLevel(-40), "A");
    EXPECT_EQ(select.DertermineLevel(24), "B");
    EXPECT_EQ(select.DertermineLevel(25), "A");
}

// Adds shorthands for the level screen on top of the menu world. They look objects up afresh on
// each call, so no pointer goes stale when Arrive loads the scene, but they throw before it has
// done so.
class LevelSelectTest : public testing::MenuTest {
  protected:
    LevelSelect& Levels() { return *Get(kScreen).GetComponent<LevelSelect>(); }
    engine::Object& Button(int i) { return *Levels().levelsOfStoryOne.at(i); }
    std::string Text(std::string_view path) { return Get(path).GetComponent<engine::Text>()->text; }
    // A level button's children are read by position: child 0 is the number, child 1 is expected
    // off once the level is open, and child 2 is the highlight. Reordering them in the scene
    // breaks these tests.
    std::vector<int> Marked() {
        std::vector<int> marked;
        for (int i = 0; i < 20; ++i) {
            if (Button(i).GetChild(2).ActiveSelf()) marked.push_back(i);
        }
        return marked;
    }
    std::vector<std::string> ShownPages() {
        std::vector<std::string> shown;
        for (const auto& page : Levels().levelsPage) {
            if (page->ActiveSelf()) shown.push_back(page->GetName());
        }
        return shown;
    }

    static constexpr const char* kScreen = "Canvas/LevelSelection";
    static constexpr const char* kPanel = "Canvas/LevelSelection/Objective/";
};

TEST_F(LevelSelectTest, ShowingTheScreenNumbersAndOpensEveryLevel) {
    Arrive(3);
    ASSERT_EQ(Levels().levelsOfStoryOne.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Button(i).GetChild(0).GetComponent<engine::Text>()->text, std::to_string(i + 1));
        EXPECT_FALSE(Button(i).GetChild(1).ActiveSelf()) << i;
        EXPECT_TRUE(Button(i).GetComponent<engine::Button>()->interactable) << i;
    }
    EXPECT_EQ(Handler().activeMenu, MenuNames::LEVEL_SELECTION);
    EXPECT_EQ(Levels().levelCounter, 0);
    EXPECT_THAT(ShownPages(), ElementsAre("Page1"));
}

TEST_F(LevelSelectTest, EveryShowingWritesTheNumbersAfresh) {
    Arrive(3);
    // Overwriting the numbers first means that text left from the first showing cannot pass as a
    // fresh write.
    for (int i = 0; i < 20; ++i) Button(i).GetChild(0).GetComponent<engine::Text>()->text = "?";
    Handler().OnClick_HandleBackMenu();
    Handler().OnClick_SelectMode();
    world->Step();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Button(i).GetChild(0).GetComponent<engine::Text>()->text, std::to_string(i + 1));
    }
}

TEST_F(LevelSelectTest, ChoosingALevelInStoryOneMovesTheHighlightAndTheBriefing) {
    P::SetMode(1);
    Arrive(3);
    // Started sounds add up over the world's life, arrival included, so the click is measured as a
    // difference.
    int clicks = Clicks();
    Levels().LoadLevel(4);
    EXPECT_EQ(Clicks() - clicks, 1);
    EXPECT_THAT(Marked(), ElementsAre(4));
    EXPECT_EQ(Button(4).GetComponent<engine::Image>()->sprite, Levels().selectedImg);
    EXPECT_EQ(Button(0).GetComponent<engine::Image>()->sprite, Levels().defaultImg);
    EXPECT_EQ(Levels().levelCounter, 4);
    EXPECT_EQ(Text(std::string(kPanel) + "MissionTitle"), "MISSION NO. 5 - Tracks in the Snow");
}

// With mode 2 stored, LoadLevel(11) moves the highlight but leaves levelCounter and the panel at
// 9. Play works from the counter, so it saves 9 and picks StoryOne_Levels, where 11 would have
// given StoryTwo_Levels, and the stored mode stays 2.
TEST_F(LevelSelectTest, InStoryTwoOnlyTheHighlightMovesAndPlayStartsTheEarlierChoice) {
    P::SetMode(1);
    Arrive(3);
    Levels().LoadLevel(9);
    P::SetMode(2);
    Levels().LoadLevel(11);
    EXPECT_THAT(Marked(), ElementsAre(11));
    EXPECT_EQ(Levels().levelCounter, 9);
    EXPECT_EQ(Get("Canvas/LevelSelection/Objective").GetComponent<LevelObjective>()->counter, 9);

    Levels().PlayLevel();
    EXPECT_EQ(P::GetCurrentLevelOfStoryOne(), 9);
    EXPECT_EQ(Levels().levelToLoad, "StoryOne_Levels");
    EXPECT_EQ(P::GetMode(), 2);
}

// The saved 7 is not taken as a choice: levelCounter is 0 on arrival, so Play overwrites the save
// with 0. The loading popup is up at once, and the scene change follows within 30 frames.
TEST_F(LevelSelectTest, PlayWithoutChoosingStartsTheFirstLevel) {
    P::SetCurrentLevelOfStoryOne(7);
    Arrive(3);
    Levels().PlayLevel();
    EXPECT_EQ(P::GetCurrentLevelOfStoryOne(), 0);
    EXPECT_TRUE(Shown("Canvas/Popups/Loading"));
    EXPECT_TRUE(Handler().isSubMenuVisible);
    EXPECT_EQ(Handler().currentSubMenu, SubMenuNames::LOADING);
    world->RunFrames(30);
    EXPECT_EQ(world->GetScenes().GetActiveSceneName(), "StoryOne_Levels");
}

TEST_F(LevelSelectTest, PlayLoadsTheSceneOfTheChosenLevel) {
    P::SetMode(1);
    Arrive(3);
    // Level12 sits on Page2, so that page is turned to before the click. Its index is 11, which
    // maps to StoryTwo_Levels.
    Levels().NextButton();
    Click("Canvas/LevelSelection/Grid/Page2/Level12");
    Click("Canvas/LevelSelection/Objective/StartButton");
    EXPECT_EQ(P::GetCurrentLevelOfStoryOne(), 11);
    world->RunFrames(30);
    EXPECT_EQ(world->GetScenes().GetActiveSceneName(), "StoryTwo_Levels");
}

TEST_F(LevelSelectTest, PlayStopsTheObjectiveTyping) {
    P::SetMode(1);
    Arrive(3);
    Levels().LoadLevel(2);
    // 20 frames are a third of a second, past the short delay before typing begins but too early
    // for the text to be finished, which the assertion confirms.
    world->RunFrames(20);
    auto& typewriter =
        *Get("Canvas/LevelSelection/Objective/ObjectiveText").GetComponent<kits::TypewriterText>();
    ASSERT_TRUE(typewriter.IsTexting());
    Levels().PlayLevel();
    EXPECT_FALSE(typewriter.IsTexting());
    EXPECT_FALSE(Text(std::string(kPanel) + "ObjectiveText").empty());
}

// There are two pages, with counters 0 and 1. A press at either end changes nothing but still
// plays its click, so two moves and two blocked presses make 4 clicks.
TEST_F(LevelSelectTest, PagesStopAtBothEnds) {
    Arrive(3);
    int clicks = Clicks();
    Levels().PreviousButton();
    EXPECT_EQ(Levels().levelPageCounter, 0);
    EXPECT_THAT(ShownPages(), ElementsAre("Page1"));
    Levels().NextButton();
    EXPECT_THAT(ShownPages(), ElementsAre("Page2"));
    Levels().NextButton();
    EXPECT_EQ(Levels().levelPageCounter, 1);
    EXPECT_THAT(ShownPages(), ElementsAre("Page2"));
    Levels().PreviousButton();
    EXPECT_THAT(ShownPages(), ElementsAre("Page1"));
    EXPECT_EQ(Clicks() - clicks, 4);
}

// The counter, the page and the highlight last through the screen being left and shown again,
// unlike the number texts, which are rewritten.
TEST_F(LevelSelectTest, TheChosenLevelAndPageOutliveLeavingTheScreen) {
    P::SetMode(1);
    Arrive(3);
    Levels().NextButton();
    Levels().LoadLevel(13);
    Handler().OnClick_HandleBackMenu();
    Handler().OnClick_SelectMode();
    world->Step();
    EXPECT_EQ(Levels().levelCounter, 13);
    EXPECT_THAT(ShownPages(), ElementsAre("Page2"));
    EXPECT_THAT(Marked(), ElementsAre(13));
}

class LevelObjectiveTest : public LevelSelectTest {
  protected:
    LevelObjective& Panel() {
        return *Get("Canvas/LevelSelection/Objective").GetComponent<LevelObjective>();
    }
    std::string Field(const char* name) { return Text(std::string(kPanel) + name); }
    // The scene shows the first level's briefing before any choice; clearing it first keeps a
    // panel that writes nothing from passing as one that wrote the same values.
    void Blank() {
        for (const char* name : {"MissionTitle", "Exp", "Cash", "Energy/Value"}) {
            Get(std::string(kPanel) + name).GetComponent<engine::Text>()->text.clear();
        }
    }
};

TEST_F(LevelObjectiveTest, FillsThePanelFromTheGameData) {
    Arrive(3);
    const GameData& data = *Handler().gameData;
    Blank();
    Panel().SetObjectiveIndex(0);
    EXPECT_EQ(Panel().counter, 0);
    EXPECT_EQ(Field("MissionTitle"), "MISSION NO. " + data.levelName_StoryOne[0]);
    EXPECT_EQ(Field("Exp"), "Exp +" + std::to_string(data.levelExperience));
    EXPECT_EQ(data.levelExperience, 100);
    EXPECT_EQ(Field("Exp"), "Exp +100");
    EXPECT_EQ(Field("Cash"), "Reward " + std::to_string(data.levelCash_StoryOne[0]));
    EXPECT_EQ(Field("Energy/Value"), std::to_string(data.energyCostOfLevel_StoryOne[0]));
}

// One expected briefing; index is zero-based while the title counts from 1, so index 12 shows
// mission 13.
struct PanelCase {
    int index;
    const char* title;
    const char* cash;
    const char* energy;
};

void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << "Level" << c.index;
}

class LevelObjectiveTableTest : public LevelObjectiveTest,
                                public ::testing::WithParamInterface<PanelCase> {};

TEST_P(LevelObjectiveTableTest, ShowsTheLevelsOwnRow) {
    Arrive(3);
    Blank();
    Panel().SetObjectiveIndex(GetParam().index);
    EXPECT_EQ(Panel().counter, GetParam().index);
    EXPECT_EQ(Field("MissionTitle"), GetParam().title);
    EXPECT_EQ(Field("Exp"), "Exp +100");
    EXPECT_EQ(Field("Cash"), GetParam().cash);
    EXPECT_EQ(Field("Energy/Value"), GetParam().energy);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelObjectiveTableTest,
    ::testing::Values(PanelCase{0, "MISSION NO. 1 - Trial of Steel", "Reward 100", "2"},
                      PanelCase{12, "MISSION NO. 13 - Ride for the Beacon", "Reward 400", "4"},
                      PanelCase{19, "MISSION NO. 20 - The Last Oath", "Reward 575", "5"}));

// Frames last a sixtieth of a second, so 5 fall short of the 0.1 s delay and 7 pass it. After 19
// frames two characters are out, with one sound for each.
TEST_F(LevelObjectiveTest, TheObjectiveTypesOutAfterATenthOfASecondWithATypingSoundEach) {
    Arrive(3);
    const std::string objective = Handler().gameData->levelObjectives_StoryOne[19];
    Panel().SetObjectiveIndex(19);
    EXPECT_EQ(Field("ObjectiveText"), "");
    world->RunFrames(5);  // 0.083 s
    EXPECT_EQ(Field("ObjectiveText"), "");
    world->RunFrames(2);  // 0.117 s
    EXPECT_EQ(Field("ObjectiveText"), objective.substr(0, 1));
    world->RunFrames(12);  // 0.317 s
    EXPECT_EQ(Field("ObjectiveText"), objective.substr(0, 2));
    // This is the total since the world was built, so it also shows that no typing sound came
    // before this briefing.
    EXPECT_EQ(Voices(testing::kTypingClip), 2);
    Panel().StopTexting();
    world->RunFrames(60);
    EXPECT_EQ(Field("ObjectiveText"), objective.substr(0, 2));
}

// The tables hold 20 levels, so 19 is the last valid index, and both 20 and -1 throw instead of
// reading outside them.
TEST_F(LevelObjectiveTest, AnIndexBeyondTheTablesIsASetupError) {
    Arrive(3);
    EXPECT_THROW(Panel().SetObjectiveIndex(20), engine::SetupError);
    EXPECT_THROW(Panel().SetObjectiveIndex(-1), engine::SetupError);
}

}  // namespace
}  // namespace game
