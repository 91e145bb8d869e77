/*
 * Checks that the top bar copies cash, name and level from the saved preferences into its texts,
 * and that the info popup takes a message while hidden. The bar redraws when it is shown or when
 * Initialization is called, not when a preference changes, so tests set values before Arrive or
 * ask for a redraw afterwards.
 */
#include "game/menu/top_bar_script.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "game/core/player_prefs_manager.h"
#include "game/menu/info_dialoge.h"
#include "menu_world.h"

namespace game {
namespace {

using P = PlayerPrefsManager;

class TopBarTest : public testing::MenuTest {
  protected:
    std::string Text(std::string_view path) { return Get(path).GetComponent<engine::Text>()->text; }
    std::string Cash() { return Text("Canvas/TopBar/Cash/Amount"); }
    std::string Name() { return Text("Canvas/TopBar/NameButton/Name"); }
    std::string Level() { return Text("Canvas/TopBar/Level"); }
    TopBarScript& Bar() { return *Get("Canvas/TopBar").GetComponent<TopBarScript>(); }
};

TEST_F(TopBarTest, ShowsCashNameAndLevelOnArrival) {
    P::SetCash(1250);
    P::SetPlayerName("Varkel");
    P::SetCurrentPlayerLevel(4);
    Arrive(0);
    EXPECT_EQ(Cash(), "1250");
    EXPECT_EQ(Name(), "Varkel");
    EXPECT_EQ(Level(), "Level 4");
}

TEST_F(TopBarTest, APlayerWhoNeverLevelledShowsLevelZero) {
    Arrive(0);
    EXPECT_EQ(Level(), "Level 0");
    EXPECT_EQ(Cash(), "0");
    EXPECT_EQ(Name(), "");
}

TEST_F(TopBarTest, ANegativeBalanceKeepsItsSign) {
    P::SetCash(-75);
    Arrive(0);
    EXPECT_EQ(Cash(), "-75");
}

TEST_F(TopBarTest, RedrawsWhenAskedAndWheneverItIsShownAgain) {
    Arrive(0);
    P::SetCash(300);
    // The new balance is saved, but the text still holds the old one until the redraw.
    EXPECT_EQ(Cash(), "0");
    Bar().Initialization();
    EXPECT_EQ(Cash(), "300");

    P::SetPlayerName("Brannoc");
    // Switching the bar off and on redraws it at once, without a frame in between.
    Bar().GetGameObject().SetActive(false);
    Bar().GetGameObject().SetActive(true);
    EXPECT_EQ(Name(), "Brannoc");
}

// Writing and showing are separate steps: ShowInformation fills the text of a hidden popup, and
// ShowSubMenu shows it later with that text intact.
TEST_F(TopBarTest, InfoWritesTheMessageWithoutShowingThePopup) {
    Arrive(0);
    Handler().infoPanel->ShowInformation("You got 500 cash!");
    EXPECT_EQ(Text("Canvas/Popups/InfoPopup/Window/Message"), "You got 500 cash!");
    EXPECT_FALSE(Shown("Canvas/Popups/InfoPopup"));
    Handler().ShowSubMenu(SubMenuNames::INFO_POPUP);
    EXPECT_TRUE(Shown("Canvas/Popups/InfoPopup"));
    EXPECT_EQ(Text("Canvas/Popups/InfoPopup/Window/Message"), "You got 500 cash!");
}

}  // namespace
}  // namespace game
