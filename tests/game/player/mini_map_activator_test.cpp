/*
 * Checks how an NPC joins the enemy manager's lists and when its minimap marker appears. The
 * fixture builds a canvas with a map and an EnemyManager; Place adds an NPC and runs its first
 * frame, after which registration can be read. StartTheLevel raises the event that begins the
 * marker's delay. The mode is a stored preference that registration depends on, so the tests set
 * it before calling Place.
 */
#include "game/player/mini_map_activator.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_start_event.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/enemy_manager.h"
#include "kits/minimap/mini_map.h"
#include "kits/minimap/mini_map_item.h"
#include "marker_world.h"

namespace game {
namespace {

using Type = MiniMapActivator::NPCType;

class MiniMapActivatorTest : public testing::MarkerTest {
  protected:
    MiniMapActivatorTest() {
        engine::Object& hud = world->CreateObject("Hud");
        hud.AddComponent<engine::Canvas>();
        engine::Object& mapObject = world->CreateObject("MiniMap", &hud);
        auto& rect = mapObject.AddComponent<engine::RectTransform>();
        rect.sizeDelta = {200, 200};
        auto& image = mapObject.AddComponent<engine::RawImage>();
        mapObject.AddComponent<kits::MiniMap>().mapImage = &image;
        manager = &world->CreateObject("EnemyManager").AddComponent<EnemyManager>();
    }

    // Set up as a scene would be: the object and its parts, then the first frame.
    MiniMapActivator& Place(Type type) {
        engine::Object& npc = Enemy("Npc", {4, 0, 4});
        item = &npc.AddComponent<kits::MiniMapItem>();
        MiniMapActivator& activator = npc.AddComponent<MiniMapActivator>();
        activator.npcType = type;
        // The type has to be set before this step, because the NPC is already registered or passed
        // over when Place returns.
        world->Step();
        return activator;
    }

    static void StartTheLevel() { GameStartEvent().Raise(); }

    EnemyManager* manager = nullptr;
    // Null until Place fills it.
    kits::MiniMapItem* item = nullptr;
};

// One row of the table below: the name becomes the end of the test's name, mode and type are the
// input, and the flags say which list should hold the NPC. No row sets both flags.
struct RegistrationCase {
    const char* name;
    int mode;
    Type type;
    bool asEnemy;
    bool asCompanion;
};

// Joins the fixture with a table row, so a test body can use both Place and GetParam.
class RegistrationTest : public MiniMapActivatorTest,
                         public ::testing::WithParamInterface<RegistrationCase> {};

TEST_P(RegistrationTest, OnlyTheFirstStoryModeRegistersAndOnlyEnemiesAndCompanions) {
    const RegistrationCase& c = GetParam();
    PlayerPrefsManager::SetMode(c.mode);
    MiniMapActivator& activator = Place(c.type);
    engine::Object* npc = &activator.GetGameObject();
    // Checking both sizes also catches an NPC put in the wrong list or added twice. The assertion
    // stops the test before front() could be called on an empty list.
    ASSERT_EQ(manager->currentEnemies.size(), c.asEnemy ? 1u : 0u);
    ASSERT_EQ(manager->currentCompanion.size(), c.asCompanion ? 1u : 0u);
    if (c.asEnemy) {
        EXPECT_EQ(manager->currentEnemies.front().Get(), npc);
    }
    if (c.asCompanion) {
        EXPECT_EQ(manager->currentCompanion.front().Get(), npc);
    }

    // Whatever the mode and kind, the marker shows 0.2 s after play begins.
    EXPECT_FALSE(item->IsShownOnMap());
    StartTheLevel();
    // 0.15 s is short of the 0.2 s delay, and the next 0.1 s makes 0.25 s, just past it.
    world->RunSeconds(0.15);
    EXPECT_FALSE(item->IsShownOnMap());
    world->RunSeconds(0.1);
    EXPECT_TRUE(item->IsShownOnMap());
    ASSERT_NE(item->Marker(), nullptr);
    // Asks about the whole hierarchy, so a marker that is on under a hidden parent would fail.
    EXPECT_TRUE(item->Marker()->ActiveInHierarchy());
}

// Mode 1 is tried with four types. Modes 2 and 4 are tried only with types that mode 1 does
// register, so an empty list there comes from the mode and not from the type.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistrationTest,
    ::testing::Values(RegistrationCase{"StoryEnemy", 1, Type::Enemy, true, false},
                      RegistrationCase{"StoryCompanion", 1, Type::Companion, false, true},
                      RegistrationCase{"StoryHorse", 1, Type::Horse, false, false},
                      RegistrationCase{"StoryWaypoint", 1, Type::Waypoint, false, false},
                      RegistrationCase{"StoryTwoEnemy", 2, Type::Enemy, false, false},
                      RegistrationCase{"DefendTheBaseEnemy", 4, Type::Enemy, false, false},
                      RegistrationCase{"DefendTheBaseCompanion", 4, Type::Companion, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiniMapActivatorTest, ALevelWithoutRegisterCountsNobodyAndStillShowsTheMarkers) {
    PlayerPrefsManager::SetMode(1);
    world->Destroy(manager->GetGameObject());
    // The step lets the destruction finish, and the assertion confirms that the static instance is
    // empty. The fixture's manager pointer must not be used from here on.
    world->Step();
    ASSERT_EQ(EnemyManager::instance.Get(), nullptr);
    engine::LogCapture log;
    // A companion in mode 1 would normally register, so the missing manager is all that prevents
    // it. The log capture is already running, because the message comes during this call.
    Place(Type::Companion);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "no EnemyManager in this level"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    StartTheLevel();
    world->RunSeconds(0.25);
    EXPECT_TRUE(item->IsShownOnMap());
}

TEST_F(MiniMapActivatorTest, ADisabledActivatorMissesTheStartAndHearsTheNextOneWhenBack) {
    PlayerPrefsManager::SetMode(4);
    MiniMapActivator& activator = Place(Type::Horse);
    activator.SetEnabled(false);
    StartTheLevel();
    // Five times the usual delay, which shows that the marker is not merely late.
    world->RunSeconds(1);
    EXPECT_FALSE(item->IsShownOnMap());
    activator.SetEnabled(true);
    // The event is raised again once the activator is back on, and the marker follows after the
    // usual delay.
    StartTheLevel();
    world->RunSeconds(0.25);
    EXPECT_TRUE(item->IsShownOnMap());
}

TEST_F(MiniMapActivatorTest, HideFromMapHidesAShownMarkerAndOnlySaysSoWhenThereIsNone) {
    PlayerPrefsManager::SetMode(4);
    MiniMapActivator& activator = Place(Type::Waypoint);
    engine::LogCapture log;
    // Before play begins the item has no marker, so the call just logs a message.
    activator.HideFromMap();
    EXPECT_TRUE(log.Contains("There is no item to disable."));
    EXPECT_EQ(item->Marker(), nullptr);

    StartTheLevel();
    world->RunSeconds(0.25);
    ASSERT_TRUE(item->IsShownOnMap());
    // Without this the last check would find the message left by the first call.
    log.Clear();
    activator.HideFromMap();
    EXPECT_FALSE(item->IsShownOnMap());
    // The marker object is switched off and kept, not destroyed, so it can still be asked for its
    // state.
    EXPECT_FALSE(item->Marker()->ActiveSelf());
    EXPECT_FALSE(log.Contains("There is no item to disable."));
}

}  // namespace
}  // namespace game
