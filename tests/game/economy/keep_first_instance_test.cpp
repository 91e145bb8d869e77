// The services that live across scenes keep the first copy made: a second one (the next visit
// to the boot scene brings one) removes itself and leaves the first in place.
#include <gtest/gtest.h>

#include "core_world.h"
#include "engine/scene/scene_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/player_data_controller.h"
#include "game/economy/ads_manager.h"
#include "game/economy/play_services.h"
#include "game/economy/register_economy_types.h"
#include "temp_dir.h"

namespace game {
namespace {

template <class Service>
class KeepFirstInstanceTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterEconomyTypes(); }
    testing::TempDir dir;
    testing::CoreWorld world{dir.Path()};
};

using Services = ::testing::Types<AudioManager, PlayerDataController, PlayServices, AdsManager>;
TYPED_TEST_SUITE(KeepFirstInstanceTest, Services);

TYPED_TEST(KeepFirstInstanceTest, TheFirstStaysTheInstanceSurvivesSceneLoadsAndTheCopyGoes) {
    engine::World& world = *this->world;
    auto& first = world.CreateObject("First").AddComponent<TypeParam>();
    world.Step();
    world.CreateObject("Second").AddComponent<TypeParam>();
    world.Step();
    EXPECT_EQ(TypeParam::instance.Get(), &first);
    EXPECT_TRUE(first.GetGameObject().SurvivesSceneLoad());
    EXPECT_EQ(world.Find("Second"), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<TypeParam>().size(), 1u);

    world.CreateObject("Other");
    ASSERT_TRUE(world.GetScenes().LoadSceneNow("StoryOne_Levels"));
    EXPECT_EQ(TypeParam::instance.Get(), &first) << "a scene change keeps it";
    EXPECT_EQ(world.Find("Other"), nullptr);
}

}  // namespace
}  // namespace game
