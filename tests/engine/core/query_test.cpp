/*
 * Checks how objects and components are looked up by path, tag and type, and up or down the tree.
 * The tests share a fixture that builds one small scene anew for each test, with an inactive
 * object in it to show which queries skip inactive ones. The last tests cover adding a component
 * by its type record and changing parents.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace engine {
namespace {

class Marker : public Component {};
// Lets the type queries show that a search for the base class also finds a derived component.
class SpecialMarker : public Marker {};
class Other : public Component {};

struct QueryTest : ::testing::Test {
    // The world comes first because members are initialised in declaration order and the
    // references below are made from it. The tree is Canvas with children Menu and Hidden, Play
    // under Menu, and Player as a second root.
    World world;
    Object& canvas = world.CreateObject("Canvas");
    Object& menu = world.CreateObject("Menu", &canvas);
    Object& play = world.CreateObject("Play", &menu);
    Object& hidden = world.CreateObject("Hidden", &canvas);
    Object& player = world.CreateObject("Player");

    void SetUp() override {
        hidden.SetActive(false);
        player.SetTag("Player");
        // Gives the inactive object the same tag as Player, so a tag search that failed to skip it
        // would return two objects.
        hidden.SetTag("Player");
        play.AddComponent<SpecialMarker>();
        hidden.AddComponent<Marker>();
        canvas.AddComponent<Other>();
    }
};

TEST_F(QueryTest, PathsAndFind) {
    EXPECT_EQ(play.GetPath(), "Canvas/Menu/Play");
    EXPECT_EQ(world.Find("Canvas/Menu/Play"), &play);
    // A leading slash is accepted, and the path still starts at a root object.
    EXPECT_EQ(world.Find("/Canvas/Hidden"), &hidden) << "inactive objects are found by path";
    EXPECT_EQ(canvas.Find("Menu/Play"), &play);
    EXPECT_EQ(world.Find("Canvas/Nope"), nullptr);
    EXPECT_EQ(world.Find(""), nullptr);
    // Only direct children count, the inactive one included: Menu and Hidden, but not Play.
    EXPECT_EQ(canvas.GetChildCount(), 2);
    EXPECT_EQ(&canvas.GetChild(1), &hidden);
}

TEST_F(QueryTest, FindPathTriesSiblingsWithTheSameName) {
    Object& second = world.CreateObject("Menu", &canvas);
    Object& deep = world.CreateObject("Deep", &second);
    // The first Menu holds only Play, so the search has to go back and try the second Menu instead
    // of giving up.
    EXPECT_EQ(world.Find("Canvas/Menu/Deep"), &deep);
}

TEST_F(QueryTest, TagsOnlyAmongActiveObjects) {
    EXPECT_EQ(world.FindWithTag("Player"), &player);
    EXPECT_THAT(world.FindGameObjectsWithTag("Player"), ::testing::ElementsAre(&player));
    EXPECT_TRUE(player.CompareTag("Player"));
    EXPECT_EQ(canvas.GetTag(), "Untagged");
}

TEST_F(QueryTest, ComponentsOfTypeIncludeDerivedAndSkipInactive) {
    EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 1u);
    // Passing true adds the inactive Hidden's Marker to the SpecialMarker on Play, giving two.
    EXPECT_EQ(world.FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(world.FindObjectOfType<Marker>(), play.GetComponent<SpecialMarker>());
    EXPECT_EQ(world.FindObjectOfType<SpecialMarker>(), play.GetComponent<SpecialMarker>());
}

TEST_F(QueryTest, InChildrenAndInParent) {
    EXPECT_EQ(canvas.GetComponentInChildren<Marker>(), play.GetComponent<Marker>());
    EXPECT_EQ(canvas.GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(canvas.GetComponentsInChildren<Marker>(true).size(), 2u);
    // The search climbs past Menu, which has no such component, up to Canvas.
    EXPECT_EQ(play.GetComponentInParent<Other>(), canvas.GetComponent<Other>());
    // Markers sit on Play below Menu and on Hidden beside it, and an upward search reaches
    // neither.
    EXPECT_EQ(menu.GetComponentInParent<Marker>(), nullptr);
    EXPECT_EQ(play.GetComponent<SpecialMarker>()->GetComponentInParent<Other>(),
              canvas.GetComponent<Other>());
    EXPECT_EQ(canvas.GetComponentByType(TypeOf<Other>()), canvas.GetComponent<Other>());
}

TEST_F(QueryTest, AddComponentByTypeUsesTheFactory) {
    Component* added = player.AddComponentByType(TypeOf<Other>());
    ASSERT_NE(added, nullptr);
    // Compares addresses, so the component must refer to the very type record that TypeOf returns.
    EXPECT_EQ(&added->GetType(), &TypeOf<Other>());
    EXPECT_EQ(added->GetTypeName(), "Other");

    // A type record with a name but no factory cannot build anything: the call returns null and
    // logs an error naming the object and the type, without throwing.
    TypeInfo noFactory;
    noFactory.name = "Abstract";
    LogCapture log;
    EXPECT_EQ(player.AddComponentByType(noFactory), nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Player: cannot add a component of type \"Abstract\""));
}

TEST_F(QueryTest, ParentingUnderOwnDescendantIsRefused) {
    // Play lies two levels below Canvas, so the check must cover all descendants, not just direct
    // children. The refusal leaves Canvas a root.
    EXPECT_THROW(canvas.SetParent(&play), SetupError);
    EXPECT_EQ(canvas.GetParent(), nullptr);
    play.SetParent(nullptr);
    EXPECT_EQ(world.Find("Play"), &play);
    EXPECT_EQ(menu.GetChildCount(), 0);
}

}  // namespace
}  // namespace engine
