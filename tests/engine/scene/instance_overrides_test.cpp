/*
 * Checks that a prefab instance can change fields, references and children of its own copy, and
 * that nothing else is affected. The tests load the Story scene, where Level07 is heavily
 * overridden, Level08 slightly and Plain not at all, and compare the three copies. Later tests
 * load the same scene spread over many frames and compare the result as text, and copy a prefab
 * whose root is itself an instance. The helpers that look things up throw when an object or
 * component is missing, so a wrong path fails its test with a message.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "tests/engine/scene/scene_test_types.h"

namespace {

using scene_test::Holder;
using scene_test::Tracker;
using scene_test::Weapon;

// GoogleTest turns the exception into a failure of the running test. Returning a reference lets
// the callers chain calls without a null check.
engine::Object& Found(engine::World& world, const char* path) {
    engine::Object* object = world.Find(path);
    if (!object) throw std::runtime_error(std::string("no object ") + path);
    return *object;
}

Holder& HolderAt(engine::World& world, const char* path) {
    Holder* holder = Found(world, path).GetComponent<Holder>();
    if (!holder) throw std::runtime_error(std::string("no Holder on ") + path);
    return *holder;
}

// Keeps the children's order, so comparing the result also tests where added children are placed.
std::vector<std::string> ChildNames(const engine::Object& object) {
    std::vector<std::string> names;
    for (const engine::Object* child : object.Children()) names.push_back(child->GetName());
    return names;
}

// Every object below `object` with every reflected field of its components, as text, so two
// builds can be compared whole.
void Describe(const engine::Object& object, std::vector<std::string>* out) {
    // Depth first: the object, its components, then its children. Two builds give equal lists only
    // if the order of components and children agrees too. Switched-off objects are marked, as
    // their path alone wouldn't show it.
    out->push_back(object.GetPath() + (object.ActiveSelf() ? "" : " (off)"));
    for (const auto& component : object.Components()) {
        // Climbs from the component's own type through its bases so that inherited fields are
        // listed as well. The lines use the concrete type's name throughout.
        for (const engine::TypeInfo* t = &component->GetType(); t; t = t->base) {
            for (const engine::FieldInfo& field : t->fields) {
                out->push_back("  " + component->GetType().name + "." + field.name + " = " +
                               field.GetText(component.get()));
            }
        }
    }
    for (const engine::Object* child : object.Children()) Describe(*child, out);
}

// Every test gets a freshly loaded world, so a test may fire events or change counts without
// disturbing the others. An unexpected load error stops the test in SetUp, before its body runs.
class StoryScene : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::InstallSceneModule(world);
        ASSERT_TRUE(world.GetScenes().LoadSceneNow("Story"));
        ASSERT_TRUE(world.GetScenes().LastErrors().empty())
            << engine::JoinErrors(world.GetScenes().LastErrors());
    }
    engine::World world{scene_test::FixtureOptions("overrides")};
};

// The prefab's values can be read off Plain at the end: count 10, speed 2 and numbers {1, 2}
// become 90, 1.5 and {7, 8, 9} in Level07.
TEST_F(StoryScene, OverridesSetFieldsOfEveryKindAndLeaveTheRestAsThePrefabHasThem) {
    Holder& level = HolderAt(world, "Level07");
    EXPECT_EQ(level.count, 90);
    EXPECT_FLOAT_EQ(level.speed, 1.5f);
    EXPECT_EQ(level.label, "seven");
    EXPECT_TRUE(level.flag);
    EXPECT_EQ(level.weapon, Weapon::Bow);
    EXPECT_EQ(level.offset, glm::vec3(1, 2, 3));
    // A quaternion and its negative describe the same turn, so the components can't be compared
    // directly. The absolute dot product is 1 for either sign.
    EXPECT_NEAR(std::abs(glm::dot(level.turn, glm::quat(glm::radians(glm::vec3(0, 90, 0))))), 1.0f,
                1e-5f);
    EXPECT_FLOAT_EQ(level.tint.r, 1.0f);
    // An alpha of 128 in 8 bits is 128/255, about 0.502 and not exactly one half, hence the
    // fraction here.
    EXPECT_NEAR(level.tint.a, 128.0f / 255.0f, 1e-6f);
    // Lists are replaced whole.
    EXPECT_EQ(level.numbers, (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(level.weapons, (std::vector<Weapon>{Weapon::Club, Weapon::Bow}));
    ASSERT_EQ(level.levels.size(), 2u);
    EXPECT_EQ(level.levels[1].title, "boss");
    EXPECT_EQ(level.levels[1].weapon, Weapon::Club);
    // A struct takes the members given and keeps the prefab's others.
    EXPECT_FLOAT_EQ(level.stats.speed, 4.0f);
    // Level and title aren't named by the override, so they keep the prefab's values while speed
    // alone goes from 2.5 to 4.
    EXPECT_EQ(level.stats.level, 3);
    EXPECT_EQ(level.stats.title, "base");
    EXPECT_EQ(level.spawn.Path(), "prefabs/Gate.prefab.json");
    EXPECT_NE(level.spawn.Get(), nullptr);
    // The copy left alone has the prefab's values.
    Holder& plain = HolderAt(world, "Plain");
    EXPECT_EQ(plain.count, 10);
    EXPECT_FLOAT_EQ(plain.speed, 2.0f);
    EXPECT_EQ(plain.numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(plain.stats.speed, 2.5f);
}

// A reference in an override can reach the scene around the instance, such as Player, as well as
// objects inside the copy, including children that the overrides themselves add. They can be
// resolved only once those children exist.
TEST_F(StoryScene, ReferencesInOverridesResolveAmongTheObjectsOfTheFileAroundTheInstance) {
    Holder& level = HolderAt(world, "Level07");
    engine::Object& player = Found(world, "Player");
    EXPECT_EQ(level.target.Get(), &player);
    EXPECT_EQ(level.tracker.Get(), player.GetComponent<Tracker>());
    ASSERT_EQ(level.targets.size(), 4u);
    EXPECT_EQ(level.targets[0].Get(), &player);
    EXPECT_EQ(level.targets[1].Get(), world.Find("Level07/Spawn"));
    EXPECT_EQ(level.targets[2].Get(), world.Find("Level07/ExtraGate"));
    EXPECT_EQ(level.targets[3].Get(), world.Find("Level07/Spawn/Point/Marker"));
    // Firing the event shows what its overridden listeners are bound to: one sets a count on
    // Spawn, the other calls Sign with its text. Both targets lie inside Level07.
    level.onFire.Invoke();
    EXPECT_EQ(HolderAt(world, "Level07/Spawn").count, 4);
    EXPECT_EQ(HolderAt(world, "Level07/Sign").calls, (std::vector<std::string>{"Say hello"}));
    // What the overrides leave alone still points inside each copy.
    EXPECT_EQ(HolderAt(world, "Plain").target.Get(), world.Find("Plain/Spawn"));
    EXPECT_EQ(HolderAt(world, "Level08").target.Get(), world.Find("Level08/Spawn"));
    EXPECT_EQ(HolderAt(world, "Level07/NorthGate").target.Get(),
              world.Find("Level07/NorthGate/Bar"));
    // Plain's event was left alone, so it must call Plain's own Spawn. Level08's Spawn stays
    // without calls, which shows that copies don't share their listeners.
    HolderAt(world, "Plain").onFire.Invoke();
    EXPECT_EQ(HolderAt(world, "Plain/Spawn").calls, (std::vector<std::string>{"Fire"}));
    EXPECT_TRUE(HolderAt(world, "Level08/Spawn").calls.empty());
}

// Spawn carries two Trackers, so the type alone doesn't say which one is meant. The counts come in
// component order, and only the second one reads 20.
TEST_F(StoryScene, AnIndexPicksOneOfTwoComponentsOfAType) {
    std::vector<int> counts;
    for (Tracker* t : Found(world, "Level07/Spawn").GetComponents<Tracker>()) {
        counts.push_back(t->count);
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 20}));
}

// Children added at the root come after the prefab's own, in the order given: Spawn and NorthGate
// first, then ExtraGate and Sign. Marker is added further down, under Spawn/Point.
TEST_F(StoryScene, AddedChildrenJoinTheCopyAtItsRootOrUnderAPathAndWakeWithIt) {
    EXPECT_EQ(ChildNames(Found(world, "Level07")),
              (std::vector<std::string>{"Spawn", "NorthGate", "ExtraGate", "Sign"}));
    EXPECT_EQ(ChildNames(Found(world, "Level07/Spawn/Point")),
              (std::vector<std::string>{"Marker"}));
    EXPECT_EQ(ChildNames(Found(world, "Plain")), (std::vector<std::string>{"Spawn", "NorthGate"}));
    // The same place in the untouched copy has no child, so Marker went into Level07's copy and
    // not into the shared prefab.
    EXPECT_TRUE(Found(world, "Plain/Spawn/Point").Children().empty());
    EXPECT_EQ(HolderAt(world, "Level07/Spawn/Point/Marker").target.Get(),
              world.Find("Level07/Spawn/Point"));
    EXPECT_EQ(HolderAt(world, "Level07/Sign").target.Get(), world.Find("Level07/Spawn"));
    // An added child may itself be an instance with overrides.
    EXPECT_EQ(Found(world, "Level07/ExtraGate/Bar").GetComponent<Tracker>()->count, 5);
    // The added gate's reference must lead to its own Bar and not to the one under NorthGate,
    // which has the same name.
    EXPECT_EQ(HolderAt(world, "Level07/ExtraGate").tracker.Get(),
              Found(world, "Level07/ExtraGate/Bar").GetComponent<Tracker>());
    EXPECT_TRUE(Found(world, "Level07/Spawn/Point/Marker").ActiveInHierarchy());
    EXPECT_TRUE(Found(world, "Level07/ExtraGate/Bar").ActiveInHierarchy());
}

// NorthGate is an instance inside the Level prefab, so values can come from the gate's own prefab,
// from Level and from the scene. For Level07 the label "north" gives way to the scene's "north
// seven" and the bar's count goes from 2 to 3, while its count of 2 isn't touched by the scene.
TEST_F(StoryScene, NestedInstancesTakeOverridesFromEachLevelAndTheOutermostFileWins) {
    struct Row {
        const char* gate;
        int count;
        const char* label;
        int barCount;
    };
    for (const Row& row :
         {Row{"Level07/NorthGate", 2, "north seven", 3}, Row{"Level08/NorthGate", 2, "north", 2},
          Row{"Plain/NorthGate", 2, "north", 2}}) {
        // Adds the gate's path to any failure below, as the checks are the same lines for all the
        // rows.
        SCOPED_TRACE(row.gate);
        Holder& gate = HolderAt(world, row.gate);
        EXPECT_EQ(gate.count, row.count);
        EXPECT_EQ(gate.label, row.label);
        EXPECT_EQ(gate.tracker->count, row.barCount);
        // The overridden count must sit on the gate's real Bar: reference and lookup by path have
        // to give the same component.
        EXPECT_EQ(gate.tracker.Get(),
                  Found(world, (std::string(row.gate) + "/Bar").c_str()).GetComponent<Tracker>());
    }
}

TEST_F(StoryScene, CopiesOfOnePrefabStayIndependentAndThePrefabItselfIsUntouched) {
    EXPECT_EQ(HolderAt(world, "Level07").count, 90);
    EXPECT_EQ(HolderAt(world, "Level08").count, 80);
    EXPECT_EQ(HolderAt(world, "Level08").label, "level");
    EXPECT_FALSE(Found(world, "Level08").ActiveSelf());
    EXPECT_TRUE(Found(world, "Level07").ActiveInHierarchy());
    // A change made at run time, not by an override, must stay in its own copy as well.
    HolderAt(world, "Level07/Spawn").count = 123;
    EXPECT_EQ(HolderAt(world, "Level08/Spawn").count, 0);

    // Loaded after the scene has applied its overrides and one copy has been changed. A fresh copy
    // showing 10 and "level" proves that none of this was written into the prefab.
    auto prefab = world.GetAssets().Load<engine::Prefab>("prefabs/Level.prefab.json");
    ASSERT_NE(prefab, nullptr);
    // GLM's quaternion constructor takes w first, so (1, 0, 0, 0) means no rotation.
    engine::Object& fresh = world.Instantiate(*prefab, {}, glm::quat(1, 0, 0, 0));
    Holder& holder = *fresh.GetComponent<Holder>();
    EXPECT_EQ(holder.count, 10);
    EXPECT_EQ(holder.label, "level");
    EXPECT_EQ(holder.target.Get(), fresh.Find("Spawn"));
    EXPECT_EQ(fresh.Find("NorthGate")->GetComponent<Holder>()->label, "north");
    EXPECT_EQ(ChildNames(fresh), (std::vector<std::string>{"Spawn", "NorthGate"}));
}

// The instance has no name of its own in the scene, so both a lookup and Watcher's reference find
// it under the prefab root's name, Gate.
TEST_F(StoryScene, AnUnnamedInstanceGoesByThePrefabRootsNameInPaths) {
    engine::Object& gate = Found(world, "Gate");
    EXPECT_EQ(HolderAt(world, "Watcher").target.Get(), gate.Find("Bar"));
}

// Spreading the load over frames must not change its result. The first world is built at once,
// written down as text and destroyed before the second one is built, so the comparison rests on
// the text alone.
TEST(StorySceneAsync, LoadingAcrossFramesBuildsWhatLoadingAtOnceBuilds) {
    std::vector<std::string> atOnce;
    {
        engine::World world{scene_test::FixtureOptions("overrides")};
        engine::InstallSceneModule(world);
        ASSERT_TRUE(world.GetScenes().LoadSceneNow("Story"));
        for (engine::Object* root : world.RootObjects()) Describe(*root, &atOnce);
    }
    engine::World world{scene_test::FixtureOptions("overrides")};
    engine::InstallSceneModule(world);
    // The smallest budget gives the most interruptions, so a step that relied on an earlier one
    // being done in the same frame would show up.
    world.GetScenes().SetWorkPerFrame(1);
    auto op = world.GetScenes().LoadSceneAsync("Story");
    float last = 0;
    int frames = 0;
    // The limit of 500 frames makes a load that never finishes fail at the check below instead of
    // hanging the test run.
    while (!op->isDone && frames < 500) {
        world.Step();
        ++frames;
        EXPECT_GE(op->progress, last);
        if (!op->isDone) {
            // Progress must not look complete while work remains: it stays at 0.9 or less until
            // isDone is set.
            EXPECT_LE(op->progress, 0.9f);
        }
        last = op->progress;
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_GT(frames, 10) << "one unit a frame spreads the build over many frames";
    EXPECT_TRUE(world.GetScenes().LastErrors().empty())
        << engine::JoinErrors(world.GetScenes().LastErrors());
    std::vector<std::string> acrossFrames;
    for (engine::Object* root : world.RootObjects()) Describe(*root, &acrossFrames);
    EXPECT_EQ(acrossFrames, atOnce);
}

// BigGate adds overrides and a child to an instance that forms its root. Making two copies shows
// that the combined prefab can be used repeatedly and that each copy's references stay within it.
TEST(PrefabVariants, APrefabWhoseRootIsAnInstanceCopiesWithItsOverridesAndChildren) {
    engine::World world{scene_test::FixtureOptions("overrides")};
    engine::InstallSceneModule(world);
    engine::LogCapture log;
    auto big = world.GetAssets().Load<engine::Prefab>("prefabs/BigGate.prefab.json");
    ASSERT_NE(big, nullptr);
    engine::Object& a = world.Instantiate(*big, {1, 0, 0}, glm::quat(1, 0, 0, 0));
    engine::Object& b = world.Instantiate(*big, {2, 0, 0}, glm::quat(1, 0, 0, 0));
    // The log has been captured since before the prefab was loaded, so this covers errors from
    // loading as well as from both copies.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << testing::PrintToString(log.Lines());
    for (engine::Object* copy : {&a, &b}) {
        EXPECT_EQ(copy->GetName(), "BigGate");
        Holder& holder = *copy->GetComponent<Holder>();
        EXPECT_EQ(holder.count, 50);
        EXPECT_EQ(holder.label, "gate");
        // A reference to the prefab's root must become the new copy itself; pointing at the other
        // copy would fail for one of the two.
        EXPECT_EQ(holder.target.Get(), copy);
        EXPECT_EQ(holder.tracker.Get(), copy->Find("Bar")->GetComponent<Tracker>());
        // Bar comes first and the variant's added Flag after it, the same order as for children
        // added in a scene.
        EXPECT_EQ(ChildNames(*copy), (std::vector<std::string>{"Bar", "Flag"}));
        EXPECT_EQ(copy->Find("Flag")->GetComponent<Tracker>()->count, 7);
        EXPECT_TRUE(copy->Find("Flag")->ActiveInHierarchy());
    }
}

}  // namespace
