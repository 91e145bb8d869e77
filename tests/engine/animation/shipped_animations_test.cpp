// The clips, controllers and figures the game ships: they load cleanly, name only joints the
// figures have, and the cycles keep planted feet still at the speeds the controllers name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/animation_types.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/reflection/registry.h"
#include "engine/render/render_types.h"
#include "engine/runtime/engine_types.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/load_error.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_module.h"
#include "tests/engine/animation/animation_fixture.h"

namespace engine {
namespace {

using animation_test::PitchOf;

// Points into the source tree, so the tests read the assets there and not a copy.
const std::filesystem::path kAssets = std::filesystem::path(DUNMARROW_SOURCE_DIR) / "assets";

// Lists one folder without going into subfolders, so "animations" does not bring in
// "animations/controllers". Paths come back relative to the assets folder, the form that Load
// takes, and sorted because directory order is unspecified. A missing folder throws.
std::vector<std::string> Files(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / folder)) {
        const std::string name = entry.path().filename().string();
        // The name must be longer than the suffix, so a file called just ".clip.json" is passed
        // over.
        if (name.size() > suffix.size() && name.ends_with(suffix))
            found.push_back(folder + "/" + name);
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Searches depth first, starting with the root itself. With duplicate names the first match wins,
// and null means there is none.
Object* FindByName(Object& root, const std::string& name) {
    if (root.GetName() == name) return &root;
    for (Object* child : root.Children()) {
        if (Object* o = FindByName(*child, name)) return o;
    }
    return nullptr;
}

class ShippedAnimations : public ::testing::Test {
  protected:
    ShippedAnimations() {
        RegisterEngineTypes();
        InstallSceneModule(world);
    }
    // Static because the initializer of `world` calls it while the fixture is still being
    // constructed.
    static WorldOptions Options() {
        WorldOptions options;
        options.assetsDir = kAssets;
        return options;
    }
    // Places the figure at the origin, unrotated: glm::quat takes w first. The figure stays in the
    // world until it is destroyed, so tests that spawn in a loop destroy each one before the next.
    Object& Spawn(const std::string& figure) {
        return world.Instantiate(
            AssetRef<Prefab>("prefabs/figures/" + figure + ".prefab.json", &world.GetAssets()),
            {0, 0, 0}, glm::quat(1, 0, 0, 0));
    }
    // Load problems are reported as non-fatal failures, so the test goes on with whatever pointer
    // came back.
    std::shared_ptr<const AnimatorController> Controller(const std::string& name) {
        std::vector<LoadError> errors;
        auto c = world.GetAssets().Load<AnimatorController>(
            "animations/controllers/" + name + ".controller.json", &errors);
        EXPECT_TRUE(errors.empty()) << JoinErrors(errors);
        return c;
    }
    // The blend point of a clip in a controller's state: the speed the cycle is made for.
    float SpeedOf(const AnimatorController& c, const std::string& state, const std::string& clip) {
        // `state` must name a state of the controller, because the result of FindState is used
        // directly as an index.
        for (const BlendEntry& e : c.states[c.FindState(state)].blend) {
            // A blend entry may have no clip, so the pointer is checked before the name is
            // compared.
            if (e.clip && e.clip->name == clip) return e.at;
        }
        ADD_FAILURE() << clip << " is not in " << state;
        return 0;
    }

    World world{Options()};
};

TEST_F(ShippedAnimations, EveryClipAndControllerLoadsWithoutAProblem) {
    const auto clips = Files("animations", ".clip.json");
    // Without a lower bound, an empty list would let the loop below pass having checked nothing.
    EXPECT_GE(clips.size(), 30u);
    for (const std::string& path : clips) {
        std::vector<LoadError> errors;
        auto clip = world.GetAssets().Load<AnimationClip>(path, &errors);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_TRUE(errors.empty()) << JoinErrors(errors);
        EXPECT_FALSE(clip->tracks.empty()) << path;
    }
    for (const std::string& path : Files("animations/controllers", ".controller.json")) {
        std::vector<LoadError> errors;
        EXPECT_NE(world.GetAssets().Load<AnimatorController>(path, &errors), nullptr) << path;
        EXPECT_TRUE(errors.empty()) << JoinErrors(errors);
    }
}

TEST_F(ShippedAnimations, ControllersNameOnlyJointsTheirFigureHas) {
    // The humanoid and rider controllers both drive the warrior figure, so its joints must cover
    // the clips of both.
    const std::map<std::string, std::string> figureOf = {
        {"humanoid", "warrior"}, {"rider", "warrior"}, {"horse", "horse"}};
    for (const auto& [controller, figure] : figureOf) {
        auto c = Controller(controller);
        ASSERT_NE(c, nullptr);
        Object& root = Spawn(figure);
        for (const auto& clip : c->clips) {
            for (const JointTrack& track : clip->tracks) {
                // A track is tied to its joint by object name, and the joint may sit at any depth
                // below the root.
                EXPECT_NE(FindByName(root, track.joint), nullptr)
                    << clip->name << " names \"" << track.joint << "\", not in " << figure;
            }
        }
        world.DestroyImmediate(root);
    }
}

TEST_F(ShippedAnimations, FiguresHaveTheirSocketsAndStandAboutTheirHeight) {
    Object& warrior = Spawn("warrior");
    for (const char* socket : {"weapon_r", "shield_l"}) {
        EXPECT_NE(FindByName(warrior, socket), nullptr) << socket;
    }
    world.Step();
    // This is the height of the helmet object's origin, not the top of its mesh, read after one
    // world step.
    const float top = FindByName(warrior, "helmet")->GetTransform().GetPosition().y;
    EXPECT_GT(top, 1.7f);
    EXPECT_LT(top, 1.9f);
    Object& horse = Spawn("horse");
    EXPECT_NE(FindByName(horse, "rider"), nullptr);
    EXPECT_NE(FindByName(horse, "saddle"), nullptr);
}

TEST_F(ShippedAnimations, AttacksOpenAndCloseTheirHitWindow) {
    for (const std::string& path : Files("animations", ".clip.json")) {
        auto clip = world.GetAssets().Load<AnimationClip>(path);
        // Minus one marks an event the clip does not have.
        float start = -1;
        float end = -1;
        for (const ClipEvent& e : clip->events) {
            if (e.name == "hit_start") start = e.time;
            if (e.name == "hit_end") end = e.time;
        }
        // Clips with neither event are not attacks. A clip with only one goes on and fails:
        // without hit_start, start stays at -1 and misses the 0.1 limit; without hit_end, end
        // stays at -1 and is below start.
        if (start < 0 && end < 0) continue;
        EXPECT_FALSE(clip->loop) << path;
        EXPECT_GT(start, 0.1f) << path << ": wind-up before the strike";
        EXPECT_GT(end, start) << path;
        // A clip of 1 s must close its window before 0.9 s.
        EXPECT_LT(end, clip->length - 0.1f) << path << ": recovery after it";
    }
}

TEST_F(ShippedAnimations, ASwingCarriesTheWeaponSocketAcrossTheHitWindow) {
    // The least straight-line distance between the socket's positions at hit_start and hit_end,
    // not the length of the arc it travels.
    const std::map<std::string, float> reach = {{"light_1", 0.5f},  {"light_2", 0.5f},
                                                {"light_3", 0.5f},  {"heavy_1h", 0.5f},
                                                {"light_2h", 0.5f}, {"heavy_2h", 0.4f}};
    for (const auto& [state, least] : reach) {
        Object& warrior = Spawn("warrior");
        Animator* animator = warrior.GetComponent<Animator>();
        Object* socket = FindByName(warrior, "weapon_r");
        std::vector<glm::vec3> at;
        // The position is taken inside the handler because the swing is over by the time RunFrames
        // returns. The handler holds references to this pass's locals, and the warrior is
        // destroyed before they go out of scope.
        animator->onAnimationEvent.Add([&](const AnimationEvent& e) {
            if (e.name == "hit_start" || e.name == "hit_end") {
                at.push_back(socket->GetTransform().GetPosition());
            }
        });
        animator->Play(state);
        // Two seconds at 60 frames a second, which has to cover both events and the return to
        // locomotion checked below.
        world.RunFrames(120);
        // Exactly two, so a swing that repeats fails as well as one that lacks an event. It also
        // guards the indexing that follows.
        ASSERT_EQ(at.size(), 2u) << state;
        EXPECT_GT(glm::length(at[1] - at[0]), least) << state;
        EXPECT_EQ(animator->GetCurrentStateName(), "locomotion") << state;
        world.DestroyImmediate(warrior);
    }
}

// Walks a figure at a cycle's blend speed and measures how fast a foot's sole slides while it
// touches the ground.
struct Slide {
    // Sliding speed averaged over the samples. It is also 0 when there are none, so a low mean
    // says nothing unless `samples` is checked too.
    float mean = 0;
    // Counts each sole point in each frame it stays down, so one planted foot with two points adds
    // two per frame.
    int samples = 0;
    // Counted over the whole run, including the first second that the slide leaves out.
    int footsteps = 0;
};

class Cycles : public ShippedAnimations {
  protected:
    // Carries the root forward at `speed` while the cycle plays in place. A planted foot stays
    // still in the world only if the clip moves it back as fast as the root goes forward, and any
    // difference shows as slide. `soles` pairs a joint's name with points in that joint's local
    // space; each joint must exist in the figure. `holdBool` names a parameter kept true for the
    // run.
    Slide Measure(const std::string& figure, const std::string& state, float speed,
                  const std::vector<std::pair<std::string, std::vector<glm::vec3>>>& soles,
                  const char* holdBool = nullptr) {
        Object& root = Spawn(figure);
        Animator* animator = root.GetComponent<Animator>();
        // The same speed selects the blend and moves the root, so the clip is measured at its own
        // blend point.
        animator->SetFloat("speed", speed);
        if (holdBool) animator->SetBool(holdBool, true);
        animator->Play(state);
        Slide slide;
        animator->onAnimationEvent.Add([&](const AnimationEvent& e) {
            if (e.name == "footstep") ++slide.footsteps;
        });
        std::vector<Object*> feet;
        for (const auto& [joint, points] : soles) feet.push_back(FindByName(root, joint));
        std::vector<glm::vec3> last;
        // Has to match the time one world step advances, or the root and the cycle would move at
        // different rates.
        const float dt = 1.0f / 60;
        double total = 0;
        for (int frame = 0; frame < 240; ++frame) {
            root.GetTransform().localPosition.z += speed * dt;
            world.Step();
            std::vector<glm::vec3> now;
            // Points are gathered in the same order each frame, so index i means the same point in
            // `now` and `last`.
            for (size_t f = 0; f < feet.size(); ++f) {
                for (const glm::vec3& p : soles[f].second) {
                    now.push_back(feet[f]->GetTransform().TransformPoint(p));
                }
            }
            // The first second lets the pose settle. It also means `last` is filled before it is
            // indexed, as it is empty in frame 0. That leaves 180 frames, or three seconds, to
            // measure.
            if (frame >= 60) {
                for (size_t i = 0; i < now.size(); ++i) {
                    // The point must be within 5 mm of the ground in both frames, otherwise the
                    // motion of a foot landing or lifting would count as slide.
                    if (now[i].y < 0.005f && last[i].y < 0.005f) {
                        glm::vec2 d{now[i].x - last[i].x, now[i].z - last[i].z};
                        // Only horizontal motion counts. A shift of 1 mm in one frame is 0.06 m/s.
                        total += glm::length(d) / dt;
                        ++slide.samples;
                    }
                }
            }
            last = now;
        }
        slide.mean = slide.samples ? static_cast<float>(total / slide.samples) : 0;
        world.DestroyImmediate(root);
        return slide;
    }
};

TEST_F(Cycles, WalkAndRunFeetStayPlantedAtTheControllersSpeeds) {
    auto c = Controller("humanoid");
    // Two points per foot, both 0.08 below the joint: one 0.07 behind it and one 0.18 ahead.
    const std::vector<glm::vec3> sole = {{0, -0.08f, -0.07f}, {0, -0.08f, 0.18f}};
    for (const char* clip : {"humanoid_walk", "humanoid_run", "humanoid_sprint"}) {
        // Read from the controller, so a changed blend point is tested at its new speed.
        const float speed = SpeedOf(*c, "locomotion", clip);
        Slide s = Measure("warrior", "locomotion", speed, {{"foot_l", sole}, {"foot_r", sole}});
        // Without this, a figure floating above the ground would pass the slide check with a mean
        // of 0.
        EXPECT_GT(s.samples, 20) << clip << ": feet never touch the ground";
        EXPECT_LT(s.mean, 0.06f * speed) << clip << " at " << speed << " m/s";
        // Loaded for its length: a 1 s cycle should give 8 footsteps in the four seconds, and 6 to
        // 10 pass.
        auto cycle =
            world.GetAssets().Load<AnimationClip>(std::string("animations/") + clip + ".clip.json");
        // Two footsteps a cycle over the three measured seconds and the one before.
        EXPECT_NEAR(s.footsteps, 2 * 4.0 / cycle->length, 2.0) << clip;
    }
    const float crouched = SpeedOf(*c, "crouch", "humanoid_crouch_walk");
    // The crouch walk belongs to a state of its own, so that state is played and its bool is held
    // true throughout.
    Slide s =
        Measure("warrior", "crouch", crouched, {{"foot_l", sole}, {"foot_r", sole}}, "crouch");
    EXPECT_LT(s.mean, 0.06f * crouched);
}

TEST_F(Cycles, HorseGaitsKeepHoovesPlanted) {
    auto c = Controller("horse");
    std::vector<std::pair<std::string, std::vector<glm::vec3>>> hooves;
    for (const char* hoof : {"front_hoof_l", "front_hoof_r", "hind_hoof_l", "hind_hoof_r"}) {
        // One point per hoof is enough here, 0.1 below the joint.
        hooves.push_back({hoof, {{0, -0.1f, 0}}});
    }
    for (const char* clip : {"horse_walk", "horse_trot", "horse_gallop"}) {
        const float speed = SpeedOf(*c, "locomotion", clip);
        Slide s = Measure("horse", "locomotion", speed, hooves);
        EXPECT_GT(s.samples, 20) << clip;
        EXPECT_LT(s.mean, 0.06f * speed) << clip << " at " << speed << " m/s";
    }
}

TEST_F(Cycles, ArmsSwingAgainstTheLegs) {
    auto walk = world.GetAssets().Load<AnimationClip>("animations/humanoid_walk.clip.json");
    auto run = world.GetAssets().Load<AnimationClip>("animations/humanoid_run.clip.json");
    for (const auto& clip : {walk, run}) {
        // Samples the clips directly at steps of an eighth of the cycle, without a world or
        // figure. Both clips need tracks for all four joints, since the result of FindTrack is
        // dereferenced.
        for (float t = 0; t < clip->length; t += clip->length / 8) {
            auto pitch = [&](const char* joint) {
                return PitchOf(clip->SampleRotation(*clip->FindTrack(joint), t));
            };
            // Left thigh ahead of the right (more negative) goes with the left arm behind.
            const float legs = pitch("thigh_l") - pitch("thigh_r");
            const float arms = pitch("upper_arm_l") - pitch("upper_arm_r");
            // Near the moment the legs pass each other the difference is small and its sign says
            // little, so those samples are skipped.
            if (std::abs(legs) > 10) {
                // Opposite signs give a negative product: legs at -30 and arms at 20 give -600.
                EXPECT_LT(legs * arms, 0) << clip->name << " at " << t;
            }
        }
    }
}

}  // namespace
}  // namespace engine
