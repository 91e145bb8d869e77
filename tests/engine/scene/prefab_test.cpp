/*
 * Loads prefabs and data files from the fixture folders and checks what comes out of them. The
 * prefab tests instantiate copies into a world and follow their references, event targets,
 * lifecycle calls and parent transforms, and then try missing and self-containing prefabs. The
 * data tests load Stats objects by path, both through the asset store and through Resources, and
 * check the cache and the error texts. Each test builds its own world, but the Journal is shared
 * by the whole process.
 */
#include <gtest/gtest.h>

#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/scene/scene_test_types.h"

namespace {

using scene_test::Holder;
using scene_test::Tracker;

// Gives each test a fresh world over the "good" fixtures with the Enemy prefab already loaded. A
// failed ASSERT in SetUp keeps the test body from running, so the tests can dereference enemy
// without checking it.
class Prefabs : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::InstallSceneModule(world);
        enemy = world.GetAssets().Load<engine::Prefab>("prefabs/Enemy.prefab.json");
        ASSERT_NE(enemy, nullptr);
    }
    engine::World world{scene_test::FixtureOptions("good")};
    std::shared_ptr<const engine::Prefab> enemy;
};

TEST_F(Prefabs, EachCopyReferencesItsOwnParts) {
    engine::Object& a = world.Instantiate(*enemy, {1, 0, 0}, glm::quat(1, 0, 0, 0));
    engine::Object& b = world.Instantiate(*enemy, {0, 0, 5}, glm::quat(1, 0, 0, 0));
    // Instantiate returns references, so the addresses are compared to show that two separate
    // objects were made.
    ASSERT_NE(&a, &b);
    auto* ha = a.GetComponent<Holder>();
    auto* hb = b.GetComponent<Holder>();
    ASSERT_TRUE(ha && hb);
    EXPECT_EQ(ha->target.Get(), a.Find("Weapon"));
    EXPECT_EQ(hb->target.Get(), b.Find("Weapon"));
    EXPECT_EQ(hb->tracker.Get(), b.Find("Weapon")->GetComponent<Tracker>());
    EXPECT_EQ(a.GetTransform().GetPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(b.GetTransform().GetPosition(), glm::vec3(0, 0, 5));
    // Event list targets point inside the copy too.
    hb->onFire.Invoke();
    // Only b's event list was invoked. If the copies shared a target, a's count would have changed
    // from 0 too.
    EXPECT_EQ(hb->count, 5);
    EXPECT_EQ(ha->count, 0);
}

TEST_F(Prefabs, CopiesAreAwakeWithFieldsAlreadySetAndStartNextFrame) {
    // Earlier tests in the same process may have left entries, and the checks below compare the
    // whole journal.
    scene_test::Journal().clear();
    engine::Object& a = world.Instantiate(*enemy, {}, glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(a.ActiveInHierarchy());
    // Awake has run by the time Instantiate returns, while Start waits for the next Step.
    EXPECT_EQ(scene_test::Journal(), (std::vector<std::string>{"Weapon.Awake"}));
    world.Step();
    EXPECT_EQ(scene_test::Journal(), (std::vector<std::string>{"Weapon.Awake", "Weapon.Start"}));
}

TEST_F(Prefabs, InstantiatesUnderAParentAndThroughAnAssetRef) {
    engine::Object& parent = world.CreateObject("Parent");
    parent.GetTransform().localPosition = {0, 10, 0};
    engine::AssetRef<engine::Prefab> ref("prefabs/Squad.prefab.json", &world.GetAssets());
    engine::Object& squad = world.Instantiate(ref, {0, 10, 0}, glm::quat(1, 0, 0, 0), &parent);
    EXPECT_EQ(squad.GetParent(), &parent);
    // The position passed to Instantiate is in world space. The parent stands at (0, 10, 0) and
    // the copy was asked for at (0, 10, 0), which leaves a local offset of zero.
    EXPECT_EQ(squad.GetTransform().localPosition, glm::vec3(0, 0, 0));
    ASSERT_NE(world.Find("Parent/Squad/Left/Weapon"), nullptr);
    EXPECT_TRUE(world.Find("Parent/Squad/Left")->ActiveInHierarchy());
    EXPECT_FALSE(world.Find("Parent/Squad/Right")->ActiveSelf());
    EXPECT_EQ(world.Find("Parent/Squad/Left")->GetComponent<Holder>()->target.Get(),
              world.Find("Parent/Squad/Left/Weapon"));
}

TEST_F(Prefabs, AMissingPrefabIsASetupErrorNotACrash) {
    engine::LogCapture log;
    engine::AssetRef<engine::Prefab> ref("prefabs/Nope.prefab.json", &world.GetAssets());
    EXPECT_THROW(world.Instantiate(ref, {}, glm::quat(1, 0, 0, 0)), engine::SetupError);
    // A reference that was never given a path fails in the same way as one whose file does not
    // exist.
    EXPECT_THROW(world.Instantiate(engine::AssetRef<engine::Prefab>(), {}, glm::quat(1, 0, 0, 0)),
                 engine::SetupError);
}

TEST(PrefabCycles, APrefabThatContainsItselfIsReportedNotDropped) {
    engine::World world(scene_test::FixtureOptions("broken"));
    engine::InstallSceneModule(world);
    auto loop = world.GetAssets().Load<engine::Prefab>("prefabs/Loop.prefab.json");
    ASSERT_NE(loop, nullptr);
    // Passing a list to the free Instantiate hands the problems back to the caller, so the test
    // can inspect them.
    std::vector<engine::LoadError> errors;
    engine::Object& root =
        engine::Instantiate(world, *loop, {}, glm::quat(1, 0, 0, 0), nullptr, &errors);
    ASSERT_EQ(errors.size(), 1u) << engine::JoinErrors(errors);
    // The error names the prefab that closes the cycle, Loop2, and not Loop, where the build
    // began. The object path starts at that prefab's own root name, although the instance is
    // called "Again" in the built tree.
    EXPECT_EQ(errors[0].file, "broken/prefabs/Loop2.prefab.json");
    EXPECT_EQ(errors[0].object, "Loop2/Back");
    EXPECT_NE(errors[0].message.find("contains itself"), std::string::npos);
    // What does not repeat is still built.
    EXPECT_NE(root.Find("Again"), nullptr);
    // Only the object that would start the cycle again is left out. Its parent "Again" is kept.
    EXPECT_EQ(root.Find("Again/Back"), nullptr);
}

TEST(DataAssets, LoadByRegisteredTypeCachedAndThroughResources) {
    engine::World world(scene_test::FixtureOptions("good"));
    engine::InstallSceneModule(world);
    auto table = engine::Resources::Load<scene_test::Stats>(world, "Lang/Table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->level, 7);
    EXPECT_EQ(table->title, "table");
    EXPECT_EQ(table->weapon, scene_test::Weapon::Bow);
    EXPECT_FLOAT_EQ(table->speed, 2.5f);
    // Resources adds the "resources/" folder and the ".json" ending to its name. Comparing the
    // shared pointers shows that both routes return one cached object, not two equal ones.
    EXPECT_EQ(world.GetAssets().Load<scene_test::Stats>("resources/Lang/Table.json"), table);
}

TEST(DataAssets, ProblemsAreReportedWithFileAndField) {
    engine::World world(scene_test::FixtureOptions("good"));
    engine::InstallSceneModule(world);
    engine::LogCapture log;
    std::vector<engine::LoadError> errors;
    auto broken = world.GetAssets().Load<scene_test::Stats>("data/Broken.json", &errors);
    ASSERT_NE(broken, nullptr);  // the valid fields still load
    // The default speed is 2.5, so 4 can only have come from the file, even though its level field
    // was rejected.
    EXPECT_FLOAT_EQ(broken->speed, 4.0f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Text(),
              "good/data/Broken.json: Stats.level: expected a whole number, got a string");
    // Load adds to the list it is given, so it is emptied here to make at(0) the error of the next
    // load.
    errors.clear();
    EXPECT_EQ(world.GetAssets().Load<scene_test::Stats>("data/Other.json", &errors), nullptr);
    EXPECT_NE(errors.at(0).message.find("holds a Holder, expected a Stats"), std::string::npos);
    EXPECT_EQ(engine::Resources::Load<scene_test::Stats>(world, "Lang/Missing"), nullptr);
    // data/Broken.json does load by its direct path above, so the null result here comes from
    // refusing to step out of the resources folder.
    EXPECT_EQ(engine::Resources::Load<scene_test::Stats>(world, "../data/Broken"), nullptr);
    EXPECT_EQ(world.GetAssets().Load<scene_test::Stats>("../outside.json", &errors), nullptr);
    // The list was not cleared since the Other.json load, so the newest error is read from the
    // back.
    EXPECT_NE(errors.back().message.find("leaves the assets folder"), std::string::npos);
}

}  // namespace
