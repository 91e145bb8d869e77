// The lock-on yard as shipped: the player starts in the auto-lock zone, so the nearer raider is
// locked and marked at once and the other is not; switching moves the mark.
#include <gtest/gtest.h>

#include "core_world.h"
#include "engine/core/object.h"
#include "engine/scene/scene_manager.h"
#include "game/player/lock_on_indicator.h"
#include "game/player/register_marker_types.h"
#include "kits/controller/health.h"
#include "kits/controller/lock_on_targeting.h"
#include "kits/controller/register_controller_types.h"
#include "temp_dir.h"

namespace game {
namespace {

// Loads the scene by name into a fresh world and runs it briefly, so a test body begins with the
// first lock already made.
class LockOnDemoSceneTest : public ::testing::Test {
  protected:
    LockOnDemoSceneTest() {
        // Both sets of types are registered before the load, because the scene holds components
        // from each.
        kits::RegisterControllerTypes();
        RegisterMarkerTypes();
        EXPECT_TRUE(world->GetScenes().LoadSceneNow("LockOnDemo"));
        // Gives the zone a few frames to notice the player standing in it.
        world->RunFrames(3);
    }

    // Paths run from the scene root, parent first. The object must exist, since the pointer is
    // dereferenced on return.
    engine::Object& Get(const char* path) {
        engine::Object* object = world->Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

    testing::TempDir dir;
    testing::CoreWorld world{dir.Path()};
};

TEST_F(LockOnDemoSceneTest, TheNearRaiderIsLockedAndMarkedAndSwitchingMovesTheMark) {
    auto* lockOn = Get("Player").GetComponent<kits::LockOnTargeting>();
    ASSERT_NE(lockOn, nullptr);
    engine::Object& raider = Get("Enemies/Raider");
    engine::Object& flanker = Get("Enemies/Flanker");
    // CurrentTarget gives the target's Health, so targets are compared by that component and not
    // by object.
    ASSERT_EQ(lockOn->CurrentTarget(), raider.GetComponent<kits::Health>());
    EXPECT_TRUE(Get("Enemies/Raider/LockOnMarker").ActiveSelf());
    EXPECT_FALSE(Get("Enemies/Flanker/LockOnMarker").ActiveSelf());
    EXPECT_EQ(raider.GetComponent<LockOnIndicator>()->autolockTrigger.Get(), &Get("AutoLockZone"));

    // No frame runs between the switch and the checks below, so both markers must change within
    // this call.
    lockOn->SwitchTarget();
    EXPECT_EQ(lockOn->CurrentTarget(), flanker.GetComponent<kits::Health>());
    EXPECT_FALSE(Get("Enemies/Raider/LockOnMarker").ActiveSelf());
    EXPECT_TRUE(Get("Enemies/Flanker/LockOnMarker").ActiveSelf());
}

}  // namespace
}  // namespace game
