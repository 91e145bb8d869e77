/*
 * Checks how an item puts a marker on the minimap and keeps it in step with its object. The tests
 * place objects in the fixture's world, get an item for them and call ShowItemOnMap or HideItem.
 * The first show creates the marker and later ones reuse it. Showing and hiding are checked
 * straight after the call, while position, turning and the behaviour at the rim are read after a
 * world step. Expected positions rest on 2.5 map units per metre and a rim 100 units from the
 * centre.
 */
#include "kits/minimap/mini_map_item.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/kits/minimap/minimap_fixture.h"

namespace kits {
namespace {

using MiniMapItemTest = testing::MiniMapTest;

TEST_F(MiniMapItemTest, ShowCreatesTheMarkerOnceAndShowsIt) {
    MiniMapItem& item = Item(Place("Enemy", {0, 0, 0}));
    world.Step();
    EXPECT_EQ(item.Marker(), nullptr) << "no marker before the level shows it";

    item.ShowItemOnMap();
    engine::Object* marker = item.Marker();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->ActiveSelf());
    EXPECT_TRUE(marker->IsChildOf(*mapObject));

    item.HideItem();
    EXPECT_FALSE(marker->ActiveSelf());
    item.ShowItemOnMap();
    EXPECT_EQ(item.Marker(), marker) << "showing again reuses the marker";
    EXPECT_TRUE(marker->ActiveSelf());
    // Comparing pointers would miss a second marker left lying under the map; the child count
    // catches it.
    EXPECT_EQ(mapObject->GetChildCount(), 1);
}

TEST_F(MiniMapItemTest, HidingAnItemWithoutAMarkerOnlyLogs) {
    MiniMapItem& item = Item(Place("Companion", {0, 0, 0}));
    // Starts after the item is made, so only what HideItem logs is counted.
    engine::LogCapture log;
    item.HideItem();
    EXPECT_TRUE(log.Contains("There is no item to disable."));
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(item.Marker(), nullptr);
}

TEST_F(MiniMapItemTest, TheMapMayStillBeSwitchedOffWhenItemsShow) {
    root->SetActive(false);
    MiniMapItem& item = Item(Place("Horse", {5, 0, 5}));
    item.ShowItemOnMap();
    ASSERT_NE(item.Marker(), nullptr);
    root->SetActive(true);
    world.Step();
    // ActiveInHierarchy also depends on the parents, so this shows that the marker was hung under
    // the map while that was off and came on with it.
    EXPECT_TRUE(item.Marker()->ActiveInHierarchy());
}

TEST_F(MiniMapItemTest, WithoutAMapShowingWarnsAndMakesNothing) {
    // Immediate, because no step follows: the map must already be gone when the item looks for it.
    world.DestroyImmediate(*root);
    MiniMapItem& item = Item(Place("Waypoint", {0, 0, 0}));
    engine::LogCapture log;
    item.ShowItemOnMap();
    EXPECT_EQ(item.Marker(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(MiniMapItemTest, LandmarksCanShowThemselvesAtStart) {
    MiniMapItem& well = Item(Place("Well", {3, 0, 3}));
    // Set after the item is added but before the first step, which is when the item reads it.
    well.showOnStart = true;
    MiniMapItem& enemy = Item(Place("Enemy", {0, 0, 0}));
    world.Step();
    EXPECT_NE(well.Marker(), nullptr);
    EXPECT_EQ(enemy.Marker(), nullptr);
}

// The player faces east throughout. On a north-up map that changes nothing and the mark stays at
// the top, (0, 100); once the map turns with him, the mark moves a quarter turn anticlockwise to
// (-100, 0).
TEST_F(MiniMapItemTest, TheNorthMarkWalksTheRimAsTheMapTurns) {
    engine::Object& mark = world.CreateObject("North", mapObject);
    auto& rect = mark.AddComponent<engine::RectTransform>();
    map->northMarker = engine::Ref<engine::RectTransform>(&rect);
    engine::Object& player = Place("Player", {0, 0, 0}, 90);
    map->SetTarget(&player);
    world.Step();
    EXPECT_NEAR(rect.anchoredPosition.x, 0, 1e-3f);
    EXPECT_NEAR(rect.anchoredPosition.y, 100, 1e-3f);
    map->rotateWithTarget = true;  // facing east: north is to the left
    world.Step();
    EXPECT_NEAR(rect.anchoredPosition.x, -100, 1e-3f);
    EXPECT_NEAR(rect.anchoredPosition.y, 0, 1e-3f);
}

TEST_F(MiniMapItemTest, MarkersFollowTheirObjects) {
    engine::Object& enemy = Place("Enemy", {0, 0, 0});
    MiniMapItem& item = Item(enemy);
    world.Step();
    item.ShowItemOnMap();
    enemy.GetTransform().SetPosition({8, 0, -4});
    world.Step();
    // The map centres on the baked area's middle without a target; 2.5 units per metre.
    const glm::vec2 centre = map->Area().Center();
    // With a centre at 0, for example, the marker would be at (20, -10).
    EXPECT_NEAR(MarkerAt(item).x, (8 - centre.x) * 2.5f, 1e-3f);
    EXPECT_NEAR(MarkerAt(item).y, (-4 - centre.y) * 2.5f, 1e-3f);
    EXPECT_EQ(MarkerAt(item), map->WorldToMap(enemy.GetTransform().GetPosition()));
}

TEST_F(MiniMapItemTest, MarkersHideWithTheirObjectsAndGoWithThem) {
    engine::Object& enemy = Place("Enemy", {0, 0, 0});
    MiniMapItem& item = Item(enemy);
    item.ShowItemOnMap();
    // A Ref turns false once its object is destroyed, where a plain pointer would be left dangling
    // for the last check.
    engine::Ref<engine::Object> marker(item.Marker());

    enemy.SetActive(false);
    // No step in between: the marker has to follow SetActive at once.
    EXPECT_FALSE(marker->ActiveSelf());
    enemy.SetActive(true);
    EXPECT_TRUE(marker->ActiveSelf()) << "a shown item comes back with its object";

    item.HideItem();
    enemy.SetActive(false);
    enemy.SetActive(true);
    EXPECT_FALSE(marker->ActiveSelf()) << "a hidden item stays hidden";
    // Shown again, so that the destruction below starts from a visible marker.
    item.ShowItemOnMap();

    world.Destroy(enemy);
    world.Step();
    EXPECT_FALSE(marker) << "the marker is destroyed with its object";
    world.Step();  // the map carries on without the item
}

TEST_F(MiniMapItemTest, MarkersOffTheMapVanishOrWaitAtTheRim) {
    engine::Object& far = Place("Far", {0, 0, 0});
    MiniMapItem& gone = Item(far);
    gone.size = 10;
    engine::Object& objective = Place("Objective", {0, 0, 0});
    MiniMapItem& kept = Item(objective);
    kept.size = 10;
    kept.keepOnBorder = true;
    engine::Object& player = Place("Player", {0, 0, 0});
    map->SetTarget(&player);
    gone.ShowItemOnMap();
    kept.ShowItemOnMap();
    // 100 m east: 250 units, far past the rim at 100.
    far.GetTransform().SetPosition({100, 0, 0});
    objective.GetTransform().SetPosition({100, 0, 50});
    world.Step();
    // Only the image is switched off.
    EXPECT_FALSE(gone.Marker()->GetComponent<engine::RawImage>()->IsEnabled());
    auto* rim = kept.Marker()->GetComponent<engine::RawImage>();
    EXPECT_TRUE(rim->IsEnabled());
    // Along the direction (2, 1), where it meets the rim inset by half the marker.
    EXPECT_NEAR(MarkerAt(kept).x, 95, 1e-3f);
    // The offset (100, 50) m is (250, 125) units. The limit is 100 - 10 / 2 = 95, so both are
    // scaled by 95 / 250 = 0.38, giving (95, 47.5). The rim is square: a round one of radius 95
    // would give about (85, 42.5).
    EXPECT_NEAR(MarkerAt(kept).y, 47.5f, 1e-3f);
}

TEST_F(MiniMapItemTest, MarkersTurnWithTheirObjectsWhenAsked) {
    engine::Object& rider = Place("Rider", {0, 0, 0}, 90);
    MiniMapItem& arrow = Item(rider);
    arrow.icon = MiniMapIcon::Arrow;
    arrow.rotateWithObject = true;
    // Faces east like the rider, so rotateWithObject alone accounts for the difference: (0, 0)
    // sits at corner 0 on the upright dot and at corner 1 on the turned arrow.
    engine::Object& post = Place("Post", {0, 0, 0}, 90);
    MiniMapItem& dot = Item(post);
    arrow.ShowItemOnMap();
    dot.ShowItemOnMap();
    world.Step();
    // Facing east on a north-up map: the arrow's top now shows on the right, so the rect's
    // top-right corner samples the icon's bottom-right... a quarter turn clockwise.
    const auto& turned = arrow.Marker()->GetComponent<engine::RawImage>()->uvCorners;
    EXPECT_NEAR(turned[1].x, 0, 1e-4f);
    EXPECT_NEAR(turned[1].y, 0, 1e-4f);
    const auto& upright = dot.Marker()->GetComponent<engine::RawImage>()->uvCorners;
    EXPECT_NEAR(upright[0].x, 0, 1e-4f);
    EXPECT_NEAR(upright[0].y, 0, 1e-4f);
}

}  // namespace
}  // namespace kits
