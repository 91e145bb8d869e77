/*
 * Loads deliberately broken scenes and checks that each problem is reported with its file, object
 * path, field and reason. The table-driven test covers one expected error per row and also looks
 * for the first error in the log. Two further tests cover what happens to the world: field and
 * reference problems still let the rest of a scene load, while a file that is not valid JSON
 * leaves the current scene alone.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "tests/engine/scene/scene_test_types.h"

namespace {

// One expected problem. File, object and field must match exactly, while the message only has to
// contain the given part. Object and field are empty when the problem concerns the file as a
// whole.
struct BrokenScene {
    const char* scene;
    const char* file;     // LoadError::file
    const char* object;   // LoadError::object
    const char* field;    // LoadError::field
    const char* message;  // part of LoadError::message
};

// Found by argument lookup, so it must share a namespace with BrokenScene. Without it GoogleTest
// would print the row in its generic form, which does not show the scene name clearly.
void PrintTo(const BrokenScene& row, std::ostream* out) {
    *out << row.scene;
}

class BrokenScenes : public ::testing::TestWithParam<BrokenScene> {};

TEST_P(BrokenScenes, ReportFileObjectPathAndField) {
    const BrokenScene& row = GetParam();
    engine::World world(scene_test::FixtureOptions("broken"));
    engine::InstallSceneModule(world);
    engine::LogCapture log;
    // The result is not checked, because the rows mix scenes that are refused outright with scenes
    // that load despite errors.
    world.GetScenes().LoadSceneNow(row.scene);
    const auto& errors = world.GetScenes().LastErrors();
    // A scene may report several problems in one load, so a row passes if one of them matches in
    // all four parts, wherever it stands in the list.
    bool found = false;
    for (const engine::LoadError& e : errors) {
        if (e.file == row.file && e.object == row.object && e.field == row.field &&
            e.message.find(row.message) != std::string::npos) {
            found = true;
        }
    }
    EXPECT_TRUE(found) << "got:\n" << engine::JoinErrors(errors);
    // Every problem also reaches the log, in the one-line form.
    ASSERT_FALSE(errors.empty());
    // The ASSERT above ends the test when the list is empty, since front() on an empty vector is
    // undefined.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, errors.front().Text()));
}

// For a JSON syntax error the line number is part of the file text, as in ":4". List positions
// count from zero, so "levels[1]" is the second entry. An unknown component puts its type name in
// the field. SelfPrefab expects the prefab's file, not the scene's, because the bad link is
// written there. BadTransform has two rows since one load must report both problems. Tests are
// numbered by row, so the repeated scene name does not clash, but inserting a row renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenScenes,
    ::testing::Values(
        BrokenScene{"BadJson", "broken/scenes/BadJson.scene.json:4", "", "",
                    "syntax error while parsing array"},
        BrokenScene{"NoObjects", "broken/scenes/NoObjects.scene.json", "", "", "\"objects\""},
        BrokenScene{"UnknownComponent", "broken/scenes/UnknownComponent.scene.json", "Root/Leaf",
                    "Teleporter", "unknown component type"},
        BrokenScene{"UnknownField", "broken/scenes/UnknownField.scene.json", "Root", "Holder.cuont",
                    "unknown field"},
        BrokenScene{"WrongType", "broken/scenes/WrongType.scene.json", "Root", "Holder.speed",
                    "expected a number, got a string"},
        BrokenScene{"IntOverflow", "broken/scenes/IntOverflow.scene.json", "Root", "Holder.count",
                    "out of range"},
        BrokenScene{"BadEnum", "broken/scenes/BadEnum.scene.json", "Root",
                    "Holder.levels[1].weapon", "expected a value of Weapon (Axe, Club, Bow)"},
        BrokenScene{"MissingRef", "broken/scenes/MissingRef.scene.json", "Root/Child",
                    "Holder.target", "no object \"Root/Nobody\""},
        BrokenScene{"NoSuchComponent", "broken/scenes/NoSuchComponent.scene.json", "Root",
                    "Holder.tracker", "\"Other\" has no Tracker"},
        BrokenScene{"BadEventMethod", "broken/scenes/BadEventMethod.scene.json", "Canvas/Play",
                    "Holder.onFire[1].method", "no operation \"Foo\" on \"Canvas/Play\""},
        BrokenScene{"BadEventArg", "broken/scenes/BadEventArg.scene.json", "Root",
                    "Holder.onFire[0].arg", "whole number"},
        BrokenScene{"BadPrefabPath", "broken/scenes/BadPrefabPath.scene.json", "Root/Spawned",
                    "prefab", "no such file"},
        BrokenScene{"SelfPrefab", "broken/prefabs/Loop2.prefab.json", "Loop2/Back", "prefab",
                    "contains itself (prefabs/Loop.prefab.json -> prefabs/Loop2.prefab.json -> "
                    "prefabs/Loop.prefab.json)"},
        BrokenScene{"MissingAsset", "broken/scenes/MissingAsset.scene.json", "Root", "Holder.spawn",
                    "no asset \"prefabs/Gone.prefab.json\""},
        BrokenScene{"BadTransform", "broken/scenes/BadTransform.scene.json", "Root",
                    "transform.position", "3 numbers"},
        BrokenScene{"BadTransform", "broken/scenes/BadTransform.scene.json", "Root",
                    "transform.spin", "unknown key"},
        BrokenScene{"UnknownKey", "broken/scenes/UnknownKey.scene.json", "Root", "colour",
                    "unknown key"}));

TEST(BrokenScene, EveryProblemIsReportedAndTheValidRestStillLoads) {
    engine::World world(scene_test::FixtureOptions("broken"));
    engine::InstallSceneModule(world);
    engine::LogCapture log;
    // LoadSceneNow returns true here although there are errors, so its result alone does not show
    // that a scene loaded without problems.
    ASSERT_TRUE(world.GetScenes().LoadSceneNow("ManyErrors"));
    EXPECT_EQ(world.GetScenes().LastErrors().size(), 3u)
        << engine::JoinErrors(world.GetScenes().LastErrors());
    engine::Object* b = world.Find("B");
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->GetComponent<scene_test::Tracker>(), nullptr);
    // Tracker's count starts at 0, so a 1 shows that B's field was read from the file after errors
    // elsewhere in the scene.
    EXPECT_EQ(b->GetComponent<scene_test::Tracker>()->count, 1);
    EXPECT_NE(world.Find("A")->GetComponent<scene_test::Holder>(), nullptr);
}

TEST(BrokenScene, ABadJsonSceneLeavesTheCurrentSceneInPlace) {
    engine::World world(scene_test::FixtureOptions("broken"));
    engine::InstallSceneModule(world);
    engine::LogCapture log;
    world.CreateObject("Existing");
    // Unlike the field errors in ManyErrors, a syntax error leaves nothing to build from, so the
    // load fails and the old objects must stay.
    EXPECT_FALSE(world.GetScenes().LoadSceneNow("BadJson"));
    EXPECT_NE(world.Find("Existing"), nullptr);
}

}  // namespace
