// A small state machine for an Animator, as data (assets/animations/controllers/*.controller.json):
// the parameters it reads, its states (a clip, or a 1D blend of clips by a float parameter),
// what follows a once-state when it ends, and transitions on parameter conditions with fade
// times. docs/animation.md describes the file.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene/json_file.h"

namespace engine {

struct AssetSource;
struct LoadError;
class Assets;

enum class ParameterType { Float, Int, Bool, Trigger };

struct ControllerParameter {
    std::string name;
    ParameterType type = ParameterType::Float;
};

// "attack" (trigger set / bool true), "!crouch" (bool false), "speed > 0.1", "weapon == 2".
struct Condition {
    enum class Op { Set, NotSet, Greater, Less, GreaterOrEqual, LessOrEqual, Equal, NotEqual };
    int parameter = -1;  // index into AnimatorController::parameters
    Op op = Op::Set;
    float value = 0;
};

// One clip of a blend: plays alone when the parameter is at `at`.
struct BlendEntry {
    std::shared_ptr<const AnimationClip> clip;  // null when the file did not load
    float at = 0;
    int clipSlot = -1;
};

struct ControllerState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // a clip state; null for blends or broken clips
    int clipSlot = -1;
    std::vector<BlendEntry> blend;  // a blend state when not empty, sorted by `at`
    int blendParameter = -1;
    float speed = 1;
    bool loop = true;    // a once-state ends; a blend loops unless all of its clips are once
    int then = -1;       // state that follows when a once-state ends, -1 to hold the last pose
    float thenFade = 0;  // seconds of that cross-fade
};

struct Transition {
    std::vector<int> from;  // empty: from any state other than the target
    int to = -1;
    float fade = 0.1f;
    float after = -1;  // normalized time of the source state from which it may fire; -1 any time
    std::vector<Condition> conditions;  // all must hold
};

class AnimatorController {
  public:
    std::vector<ControllerParameter> parameters;
    std::vector<ControllerState> states;
    std::vector<Transition> transitions;
    // Every distinct clip the states play, so an animator binds each to its joints once.
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    int startState = 0;

    // Asset loader; clips load through the same cache. Problems name the file and the field;
    // states whose clips fail still exist and hold the rest pose.
    static std::shared_ptr<AnimatorController> LoadAsset(const AssetSource& source,
                                                         std::vector<LoadError>* errors);
    static std::shared_ptr<AnimatorController> FromJson(const Json& json, const std::string& label,
                                                        Assets& assets,
                                                        std::vector<LoadError>* errors);

    // -1 when there is no state of that name.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
};

}  // namespace engine
