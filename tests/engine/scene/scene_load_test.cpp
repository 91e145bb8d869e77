/*
 * Loads the "Level" scene once per test and checks the objects built from it. The tests follow the
 * data from plain values, through references to objects, components and prefabs, to event lists
 * that call methods and to prefab instances placed in the scene. The fixture stops early unless
 * the scene loads without a single error, so the tests look only at the results.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/scene/scene_manager.h"
#include "tests/engine/scene/scene_test_types.h"

namespace {

using scene_test::Holder;
using scene_test::Tracker;

class LevelScene : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::InstallSceneModule(world);
        ASSERT_TRUE(world.GetScenes().LoadSceneNow("Level"));
        // The load can return true and still have recorded errors, so the list must be checked
        // separately.
        ASSERT_TRUE(world.GetScenes().LastErrors().empty())
            << engine::JoinErrors(world.GetScenes().LastErrors());
        button = world.Find("Canvas/Button");
        ASSERT_NE(button, nullptr);
        holder = button->GetComponent<Holder>();
        ASSERT_NE(holder, nullptr);
    }
    engine::World world{scene_test::FixtureOptions("good")};
    // Both pointers refer to objects that belong to world, and are good only while the scene stays
    // loaded.
    engine::Object* button = nullptr;
    Holder* holder = nullptr;
};

TEST_F(LevelScene, BuildsObjectsWithTagsTransformsAndFields) {
    EXPECT_EQ(world.GetScenes().GetActiveSceneName(), "Level");
    EXPECT_EQ(world.Find("Canvas")->GetTag(), "UI");
    EXPECT_EQ(button->GetTag(), "Untagged");
    EXPECT_EQ(button->GetTransform().localPosition, glm::vec3(1, 2, 3));
    EXPECT_EQ(button->GetTransform().localScale, glm::vec3(2, 2, 2));
    // The angle is worked out from a quaternion, so it is compared with a tolerance.
    EXPECT_NEAR(button->GetTransform().GetLocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(holder->count, 3);
    EXPECT_FALSE(world.Find("Hidden")->ActiveSelf());
    EXPECT_TRUE(world.Find("Player")->ActiveInHierarchy());
}

TEST_F(LevelScene, ReferencesResolveToObjectsAndComponentsOfTheFile) {
    engine::Object* player = world.Find("Player");
    EXPECT_EQ(holder->target.Get(), player);
    EXPECT_EQ(holder->tracker.Get(), player->GetComponent<Tracker>());
    ASSERT_EQ(holder->targets.size(), 3u);
    EXPECT_EQ(holder->targets[0].Get(), world.Find("Canvas"));
    EXPECT_EQ(holder->targets[1].Get(), world.Find("Enemy1/Weapon"));
    // An empty reference keeps its place in the list instead of being dropped, which is why the
    // size above is 3.
    EXPECT_EQ(holder->targets[2].Get(), nullptr);
    EXPECT_EQ(holder->spawn.Path(), "prefabs/Enemy.prefab.json");
    ASSERT_NE(holder->spawn.Get(), nullptr);
    // Root() gives the prefab's JSON, so this reads the name written in the file, not that of an
    // instance.
    EXPECT_EQ(holder->spawn->Root()["name"], "Enemy");
}

TEST_F(LevelScene, EventListsCallOperationsOnTheTargetsComponents) {
    ASSERT_EQ(holder->onFire.calls.size(), 2u);
    EXPECT_EQ(holder->onFire.calls[0].target.Get(), button);
    holder->onFire.Invoke();
    // The calls run in list order. Pick logs the enum's number, and Club is 1, hence "Pick 1".
    EXPECT_EQ(holder->calls, (std::vector<std::string>{"Pick 1", "Fire"}));
    EXPECT_EQ(holder->weapon, scene_test::Weapon::Club);
}

TEST_F(LevelScene, PrefabInstancesTakeTheirOverridesAndPointInsideThemselves) {
    engine::Object* enemy = world.Find("Enemy1");
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->GetTransform().localPosition, glm::vec3(10, 0, 0));
    auto* enemyHolder = enemy->GetComponent<Holder>();
    ASSERT_NE(enemyHolder, nullptr);
    // The reference leads to the weapon under this instance, found by the instance's name in the
    // scene.
    EXPECT_EQ(enemyHolder->target.Get(), world.Find("Enemy1/Weapon"));
    EXPECT_EQ(enemyHolder->tracker->count, 2);
}

}  // namespace
