/*
 * Loads a cut scene from JSON text through the prefab path and checks that the references,
 * defaults and events written as data work once instantiated. The text is parsed, turned into a
 * Prefab and instantiated in a world with the scene module installed; object paths such as
 * "Intro/Rider" then resolve to the new objects. The director starts by itself, and its onFinished
 * entry calls Play on the second player.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/runtime/engine_types.h"
#include "engine/scene/json_file.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_module.h"
#include "engine/ui/text.h"
#include "kits/cutscene/cutscene_player.h"
#include "kits/cutscene/register_cutscene_types.h"

namespace kits {
namespace {

// A level author's cut scene as data: its camera, a rider switched on, one line, and its end
// handed on to the next cut scene.
constexpr const char* kIntro = R"({
  "root": { "name": "Intro", "children": [
    { "name": "Camera", "transform": { "position": [0, 9, 9] } },
    { "name": "Rider", "active": false },
    { "name": "Subtitle", "active": false, "components": [ { "type": "Text" } ] },
    { "name": "Outro", "components": [ { "type": "CutscenePlayer", "length": 1 } ] },
    { "name": "Director", "components": [
      { "type": "CutscenePlayer", "length": 2, "playOnEnable": true, "camera": "Intro/Camera",
        "shots": [ { "at": 0, "lookAt": "Intro/Rider",
                     "keys": [ { "position": [0, 4, -6] },
                               { "position": [6, 4, -6], "duration": 2, "ease": "EaseOut" } ] } ],
        "activations": [ { "at": 0.5, "target": "Intro/Rider" } ],
        "lines": [ { "at": 0, "duration": 1, "speaker": "Aldric", "line": "They come." } ],
        "subtitleText": "Intro/Subtitle", "subtitleRoot": "Intro/Subtitle",
        "onFinished": [ { "target": "Intro/Outro", "method": "Play" } ] } ] } ] }
})";

TEST(CutsceneSceneDataTest, ACutSceneSetUpInDataPlaysWhenShownAndHandsOverAtItsEnd) {
    engine::RegisterEngineTypes();
    RegisterCutsceneTypes();
    engine::World world;
    engine::InstallSceneModule(world);
    engine::Json root;
    std::string error;
    ASSERT_TRUE(engine::ParseJsonText(kIntro, "intro", &root, &error)) << error;
    std::vector<engine::LoadError> errors;
    engine::Object& intro =
        engine::Instantiate(world, engine::Prefab(root["root"], "intro", "intro"), {0, 0, 0},
                            glm::quat(1, 0, 0, 0), nullptr, &errors);
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(errors.empty()) << errors.front().Text();
    auto* player = intro.Find("Director")->GetComponent<CutscenePlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->shots.size(), 1u);
    EXPECT_EQ(player->shots[0].keys[1].ease, CutsceneEase::EaseOut);
    EXPECT_EQ(player->shots[0].lookAt.Get(), intro.Find("Rider"));
    // No frame has run yet: instantiating the active director was enough to start it, show its
    // first line and move the camera from z = 9 to the first key's z = -6.
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(intro.Find("Subtitle")->GetComponent<engine::Text>()->text, "Aldric: They come.");
    EXPECT_FLOAT_EQ(intro.Find("Camera")->GetTransform().GetPosition().z, -6);

    world.RunSeconds(1);
    // The activation gives only a time and a target; leaving out the state switches the target on.
    EXPECT_TRUE(intro.Find("Rider")->ActiveSelf());
    // About 2.1 s in total: past the director's 2 s, yet within the 1 s that the outro plays after
    // it.
    world.RunSeconds(1.1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(intro.Find("Outro")->GetComponent<CutscenePlayer>()->IsPlaying());
}

}  // namespace
}  // namespace kits
