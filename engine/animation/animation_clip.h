// A keyframed animation of named joints (assets/animations/*.clip.json): local rotations and
// position offsets per joint, loop or once, and named events at times. The animator samples it;
// any object tree whose joint names match can play it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/json_file.h"

namespace engine {

struct AssetSource;
struct LoadError;

struct RotationKey {
    float time = 0;
    glm::quat value{1, 0, 0, 0};
};

struct PositionKey {
    float time = 0;
    glm::vec3 value{0, 0, 0};
};

// One joint's keys, sorted by time. Rotations are applied on top of the joint's rest rotation,
// positions are added to its rest position, so a clip fits figures of other proportions.
struct JointTrack {
    std::string joint;
    std::vector<RotationKey> rotations;
    std::vector<PositionKey> positions;
};

struct ClipEvent {
    float time = 0;
    std::string name;
};

class AnimationClip {
  public:
    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<JointTrack> tracks;
    std::vector<ClipEvent> events;  // sorted by time

    // Asset loader. Problems name the file and the field ("tracks.thigh_l.rotation[2]"); a clip
    // that cannot be used at all (not JSON, no length) gives nullptr.
    static std::shared_ptr<AnimationClip> LoadAsset(const AssetSource& source,
                                                    std::vector<LoadError>* errors);
    // The same from JSON text already read; `label` names it in messages.
    static std::shared_ptr<AnimationClip> FromJson(const Json& json, const std::string& label,
                                                   std::vector<LoadError>* errors);

    // nullptr when the clip has no track for that joint.
    const JointTrack* FindTrack(std::string_view joint) const;

    // Time on the clip for a time since it started: wraps for loops, clamps to [0, length] for
    // once-clips.
    float WrapTime(float time) const;
    // Between two keys rotations slerp and positions lerp. Before the first key the first one
    // holds; after the last, a loop interpolates on toward the first key at `length` plus its
    // time, a once-clip holds the last. An empty list gives the identity / zero offset.
    glm::quat SampleRotation(const JointTrack& track, float time) const;
    glm::vec3 SamplePosition(const JointTrack& track, float time) const;
};

}  // namespace engine
