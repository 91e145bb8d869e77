/*
 * Builds clips from JSON text and checks the sampled poses, the defaults, the order of events and
 * the errors for bad input. The tests share Parse, which gives the clips one path so that errors
 * can be checked against it. The sampling cases first turn a time into one inside the clip with
 * WrapTime and then sample the joint's track. The error cases look at the first error and at
 * whether a clip came back at all, because many faults are reported while the clip still loads.
 */
#include "engine/animation/animation_clip.h"

#include <gtest/gtest.h>

#include "engine/scene/load_error.h"
#include "tests/engine/animation/animation_fixture.h"

namespace engine {
namespace {

using animation_test::PitchOf;

// Text that is not JSON fails the test right here; faults in the content go to errors, which the
// caller judges.
std::shared_ptr<AnimationClip> Parse(const std::string& text, std::vector<LoadError>* errors) {
    Json json;
    std::string error;
    EXPECT_TRUE(ParseJsonText(text, "clip.json", &json, &error)) << error;
    return AnimationClip::FromJson(json, "assets/animations/x.clip.json", errors);
}

// Not valid JSON until Swing has replaced LOOP with true or false.
const char* kSwing = R"({
  "name": "swing", "length": 2, "loop": LOOP,
  "tracks": {
    "arm": { "rotation": [[0.5, [0, 0, 0]], [1.0, [80, 0, 0]], [1.5, [40, 0, 0]]],
             "position": [[0, [0, 0, 0]], [1, [0, 2, 0]]] }
  },
  "events": [ { "time": 1.5, "name": "late" }, { "time": 0.2, "name": "early" } ]
})";

std::shared_ptr<AnimationClip> Swing(bool loop) {
    std::string text = kSwing;
    // The search is case-sensitive, so it passes over the "loop" key and finds the placeholder.
    text.replace(text.find("LOOP"), 4, loop ? "true" : "false");
    std::vector<LoadError> errors;
    auto clip = Parse(text, &errors);
    EXPECT_TRUE(errors.empty()) << JoinErrors(errors);
    return clip;
}

struct SampleCase {
    const char* what;
    bool loop;
    float time;
    float pitch;
};

class ClipSampling : public ::testing::TestWithParam<SampleCase> {};

TEST_P(ClipSampling, InterpolatesBetweenKeysAndWrapsOrClamps) {
    const SampleCase& c = GetParam();
    auto clip = Swing(c.loop);
    ASSERT_NE(clip, nullptr);
    const JointTrack* track = clip->FindTrack("arm");
    ASSERT_NE(track, nullptr);
    // A loop of length 2 takes 4.75 to 0.75, halfway between the keys at 0.5 and 1.0, hence 40°.
    const float t = clip->WrapTime(c.time);
    EXPECT_NEAR(PitchOf(clip->SampleRotation(*track, t)), c.pitch, 0.01f) << c.what;
}

// Keys at 0.5 (0°), 1.0 (80°), 1.5 (40°); length 2. A loop closes from 1.5 back to the first
// key at 2.5, so it passes 20° at 2.0 and 10° at 0.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipSampling,
    ::testing::Values(SampleCase{"on a key", true, 1.0f, 80},
                      SampleCase{"slerp halfway", true, 0.75f, 40},
                      SampleCase{"slerp a quarter", false, 1.125f, 70},
                      SampleCase{"loop closing toward the first key", true, 2.0f - 1e-4f, 20},
                      SampleCase{"loop before the first key", true, 0.25f, 10},
                      SampleCase{"loop wraps past the length", true, 4.75f, 40},
                      SampleCase{"once holds the first key before it", false, 0.1f, 0},
                      SampleCase{"once holds the last key after it", false, 1.9f, 40},
                      SampleCase{"once clamps past the length", false, 9.0f, 40}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(AnimationClip, SlerpTakesTheShortWayAndPositionsLerp) {
    std::vector<LoadError> errors;
    auto clip = Parse(R"({"length": 1, "loop": false, "tracks": {"j": {
        "rotation": [[0, [0, 170, 0]], [1, [0, -170, 0]]],
        "position": [[0, [0, 0, 0]], [1, [0, 2, 4]]] }}})",
                      &errors);
    ASSERT_NE(clip, nullptr);
    const JointTrack& track = *clip->FindTrack("j");
    // Halfway from 170° to -170° the short way is 180°, not 0°.
    const glm::quat half = clip->SampleRotation(track, 0.5f);
    // Half a turn about Y is the quaternion with y = 1 or y = -1, both the same rotation, so the
    // sign is dropped. Going the long way through 0° would give y = 0.
    EXPECT_NEAR(std::abs(half.y), 1.0f, 1e-4f);
    // A quarter of the way from the origin to (0, 2, 4) is (0, 0.5, 1). The length of the
    // difference checks the three axes at once.
    EXPECT_NEAR(glm::length(clip->SamplePosition(track, 0.25f) - glm::vec3(0, 0.5f, 1)), 0, 1e-5f);
}

TEST(AnimationClip, QuaternionKeysAndSortedEvents) {
    std::vector<LoadError> errors;
    // Four numbers make a rotation key a quaternion, where three are angles in degrees. The third
    // number ends up in z, and the length of 2 is scaled to 1.
    auto clip = Parse(R"({"length": 1, "tracks": {"j": {"rotation": [[0, [0, 0, 2, 0]]]}},
        "events": [{"time": 0.9, "name": "b"}, {"time": 0.1, "name": "a"}]})",
                      &errors);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(errors.empty()) << JoinErrors(errors);
    EXPECT_TRUE(clip->loop);  // the default
    const glm::quat q = clip->tracks[0].rotations[0].value;
    EXPECT_NEAR(q.z, 1.0f, 1e-6f);  // normalized
    ASSERT_EQ(clip->events.size(), 2u);
    // The text lists the event at 0.9 first; loading puts the one at 0.1 in front.
    EXPECT_EQ(clip->events[0].name, "a");
}

// The field is a dotted path with list indexes, such as "tracks.arm.rotation[1]", and is empty
// when the document as a whole is wrong.
struct BadClip {
    const char* text;
    const char* field;
    bool usable;  // the clip still loads
};

class ClipErrors : public ::testing::TestWithParam<BadClip> {};

TEST_P(ClipErrors, NameTheFileAndTheField) {
    std::vector<LoadError> errors;
    auto clip = Parse(GetParam().text, &errors);
    EXPECT_EQ(clip != nullptr, GetParam().usable);
    // Stops the test when there is no error, since errors[0] would then be out of range.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].file, "assets/animations/x.clip.json");
    EXPECT_EQ(errors[0].field, GetParam().field) << errors[0].Text();
}

// Only a missing or zero length and a document that is not an object leave no clip. Unknown keys
// such as "lenght" are reported, not ignored. A key at 3 in a clip of length 1 is named by its
// index, while keys out of order (0.5, then 0.2) name the whole list. Test names come from the
// index because gtest allows no spaces or punctuation in them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipErrors,
    ::testing::Values(
        BadClip{R"({"loop": true})", "length", false}, BadClip{R"({"length": 0})", "length", false},
        BadClip{R"([1, 2])", "", false}, BadClip{R"({"length": 1, "lenght": 2})", "lenght", true},
        BadClip{R"({"length": 1, "tracks": {"arm": {"rotation": [[0, [1, 2]]]}}})",
                "tracks.arm.rotation[0]", true},
        BadClip{R"({"length": 1, "tracks": {"arm": {"rotation": [[0, [0,0,0]], [3, [1,2,3]]]}}})",
                "tracks.arm.rotation[1]", true},
        BadClip{
            R"({"length": 1, "tracks": {"arm": {"rotation": [[0.5, [0,0,0]], [0.2, [1,2,3]]]}}})",
            "tracks.arm.rotation", true},
        BadClip{R"({"length": 1, "tracks": {"arm": {"rotaton": []}}})", "tracks.arm.rotaton", true},
        BadClip{R"({"length": 1, "tracks": {"arm": {"position": [[0, [0, 0, 0, 0]]]}}})",
                "tracks.arm.position[0]", true},
        BadClip{R"({"length": 1, "events": [{"time": 0.5}]})", "events[0]", true},
        BadClip{R"({"length": 1, "events": [{"time": -1, "name": "x"}]})", "events[0].time", true}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace engine
