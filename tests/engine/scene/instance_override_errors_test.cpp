/*
 * Checks what happens when a scene's prefab instances carry overrides that are wrong in many ways
 * at once. One table lists the expected errors, and it is used three times: row by row against a
 * scene load, as a total for that load, and against the validator, which reads the asset folder
 * without running a scene. The totals must equal the table's length, so the fixture files and the
 * table have to change together. A further test makes sure that the sound parts of the broken
 * scene are still built.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "engine/scene/validator.h"
#include "tests/engine/scene/scene_test_types.h"

namespace {

using scene_test::Holder;

constexpr const char* kScene = "overrides/scenes/BrokenOverrides.scene.json";

// One expected error. File, object and field are compared whole, while the message needs to be
// just a part of the real one, so wording around it may change.
struct BrokenOverride {
    const char* file;     // LoadError::file
    const char* object;   // LoadError::object: the instance's path
    const char* field;    // LoadError::field: the override and its key or field
    const char* message;  // part of LoadError::message
};

// GoogleTest finds this by argument-dependent lookup and uses it to show a row in its output. It
// has to stay in the same namespace as BrokenOverride.
void PrintTo(const BrokenOverride& row, std::ostream* out) {
    *out << row.object << ": " << row.field;
}

// Override numbers count from 0 in the order of the instance's list, so inserting an entry in the
// fixture shifts the rows after it. Field paths go as deep as the fault:
// "overrides[7].Holder.weapons[1]" is the second weapon in the eighth override.
const BrokenOverride kBroken[] = {
    {kScene, "Lvl", "overrides[0].path",
     "no object \"Spwn\" in prefab \"prefabs/Level.prefab.json\""},
    {kScene, "Lvl", "overrides[1].type",
     "\"Lvl/Spawn/Point\" carries no Holder (it has no components)"},
    {kScene, "Lvl", "overrides[2].index",
     "\"Lvl/Spawn\" carries 2 Tracker; say which with \"index\" (0 to 1)"},
    {kScene, "Lvl", "overrides[3].index",
     "\"Lvl/Spawn\" carries 2 Tracker; index 2 is out of range"},
    {kScene, "Lvl", "overrides[4].Holder.cuont", "unknown field"},
    {kScene, "Lvl", "overrides[5].Holder.speed", "expected a number, got a string"},
    {kScene, "Lvl", "overrides[6].Holder.target", "no object \"Nobody\" in this file"},
    {kScene, "Lvl", "overrides[7].Holder.weapons[1]",
     "\"Sword\" is not a value of Weapon (Axe, Club, Bow)"},
    {kScene, "Lvl", "overrides[8].colour", "unknown key"},
    {kScene, "Lvl", "overrides[9].type", "fields need the \"type\" of the component"},
    {kScene, "Lvl", "overrides[10]", "an override sets the \"fields\" of a component \"type\""},
    {kScene, "Lvl", "overrides[11].children", "expected a list of objects, got an object"},
    {kScene, "Lvl", "overrides[12].Holder.tracker", "\"Lvl/Spawn/Point\" has no Tracker"},
    {kScene, "Lvl", "overrides[13].index", "expected a whole number from 0, got -1"},
    {kScene, "Lvl", "overrides[14].path", "expected a path inside the instance"},
    {kScene, "Lvl", "overrides[15].fields", "got a list"},
    {kScene, "Lvl", "overrides[16]", "expected an object, got a string"},
    {kScene, "Lvl", "components", "takes no components of its own"},
    {kScene, "Lvl/Extra", "Holder.count", "expected a whole number, got a string"},
    {kScene, "NotAnInstance", "overrides", "only a prefab instance takes overrides"},
    {kScene, "BadList", "overrides", "expected a list, got an object"},
    {kScene, "BadList", "children", "expected a list of objects, got a string"},
    // A prefab's own instances are checked as the prefab builds, against the prefab's file.
    {"overrides/prefabs/BadLevel.prefab.json", "BadLevel/Gate", "overrides[0].Tracker.count",
     "expected a whole number, got a boolean"},
};

// Searches the whole list, since the order of errors isn't part of the promise. A match isn't used
// up, so extra or repeated errors go unnoticed here; the size checks in the tests below catch
// those.
bool Reported(const std::vector<engine::LoadError>& errors, const BrokenOverride& row) {
    for (const engine::LoadError& e : errors) {
        if (e.file == row.file && e.object == row.object && e.field == row.field &&
            e.message.find(row.message) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class BrokenOverrides : public ::testing::TestWithParam<BrokenOverride> {};

// Runs once per row and loads the scene anew each time, so a missing error shows up as one failing
// row. On failure the full list is printed, which helps to tell a changed wording from an error
// that never came.
TEST_P(BrokenOverrides, NameTheFileTheInstanceTheOverrideAndTheField) {
    engine::World world(scene_test::FixtureOptions("overrides"));
    engine::InstallSceneModule(world);
    engine::LogCapture log;
    world.GetScenes().LoadSceneNow("BrokenOverrides");
    const auto& errors = world.GetScenes().LastErrors();
    EXPECT_TRUE(Reported(errors, GetParam())) << "got:\n" << engine::JoinErrors(errors);
}

INSTANTIATE_TEST_SUITE_P(Fixture, BrokenOverrides, ::testing::ValuesIn(kBroken));

class BrokenOverrideScene : public ::testing::Test {
  protected:
    // The load is expected to succeed: broken overrides are collected as errors and don't make the
    // scene fail.
    void SetUp() override {
        engine::InstallSceneModule(world);
        ASSERT_TRUE(world.GetScenes().LoadSceneNow("BrokenOverrides"));
    }
    engine::World world{scene_test::FixtureOptions("overrides")};
    // A member, so that it is already capturing when SetUp loads the scene and the errors are
    // logged.
    engine::LogCapture log;
};

TEST_F(BrokenOverrideScene, ReportsEachProblemOnceAndNothingElse) {
    const auto& errors = world.GetScenes().LastErrors();
    EXPECT_EQ(errors.size(), std::size(kBroken)) << engine::JoinErrors(errors);
    for (const engine::LoadError& e : errors) {
        // Each collected error must also appear in the log with the same text, so that someone who
        // reads just the log misses none.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, e.Text())) << e.Text();
    }
}

// One bad entry must not take its neighbours down: the instance, its other overrides and the
// objects beside it are still built.
TEST_F(BrokenOverrideScene, TheRestOfTheSceneAndOfEachInstanceStillLoads) {
    Holder& level = *world.Find("Lvl")->GetComponent<Holder>();
    // The override that is fine applies; broken values leave the prefab's own.
    EXPECT_EQ(level.count, 33);
    EXPECT_EQ(level.tracker.Get(), world.Find("Player")->GetComponent<scene_test::Tracker>());
    EXPECT_FLOAT_EQ(level.speed, 2.0f);
    EXPECT_EQ(level.target.Get(), world.Find("Lvl/Spawn"));
    // Just the second weapon is wrong, yet the valid first one isn't kept either: a list is taken
    // whole or not at all.
    EXPECT_TRUE(level.weapons.empty());
    EXPECT_EQ(world.Find("Lvl")->GetComponent<scene_test::Tracker>(), nullptr);
    // The added child exists although its own Holder.count was a string; the bad field is dropped,
    // not the object.
    ASSERT_NE(world.Find("Lvl/Extra"), nullptr);
    EXPECT_EQ(world.Find("Lvl/Spawn/Lost"), nullptr);
    for (const char* path : {"Player", "NotAnInstance", "BadList/Bar", "Wrapped/Gate/Bar"}) {
        EXPECT_NE(world.Find(path), nullptr) << path;
    }
    // The count given as a boolean inside the prefab is ignored, and 2 remains.
    EXPECT_EQ(world.Find("Wrapped/Gate/Bar")->GetComponent<scene_test::Tracker>()->count, 2);
    EXPECT_TRUE(world.Find("Lvl/Spawn")->ActiveInHierarchy());
}

// The validator goes through every file in the folder and doesn't stop at the first mistake. It
// must find the same problems as a load does.
TEST(ValidatingOverrides, ListsEveryBrokenOverrideOfScenesAndPrefabsAtOnce) {
    // No world is created in this test, so the test's component types are registered explicitly
    // before the files are checked against them.
    scene_test::RegisterTestTypes();
    engine::ValidationReport report = engine::ValidateAssets(scene_test::FixtureDir("overrides"));
    // The fixture's scenes are Story and BrokenOverrides, its prefabs Level, Gate, BigGate and
    // BadLevel. Adding a file to the folder means changing these numbers.
    EXPECT_EQ(report.scenes, 2);
    EXPECT_EQ(report.prefabs, 4);
    for (const BrokenOverride& row : kBroken) {
        EXPECT_TRUE(Reported(report.errors, row)) << row.object << ": " << row.field << "\ngot:\n"
                                                  << engine::JoinErrors(report.errors);
    }
    // The story scene and the prefabs without mistakes add nothing.
    EXPECT_EQ(report.errors.size(), std::size(kBroken)) << engine::JoinErrors(report.errors);
}

}  // namespace
