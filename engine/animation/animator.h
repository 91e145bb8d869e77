// Poses an articulated figure: the joints named in its controller's clips, found under this
// object, are set every frame (in Update, headless too) from the playing states, cross-fades
// and look-at, and the clips' events are delivered to the object's components. Without a
// controller it is just the parameter store below. docs/animation.md has the whole contract.
//
// Triggers are one-frame signals: one set during frame N can be read for the rest of frame N
// and during frame N + 1, and is gone after that. Reading it consumes it: it still reads as set
// for the rest of the frame in which it was first read, then it is gone. ResetTrigger clears
// it at once. A transition that fires on a trigger consumes it the same way.
//
// Events: for each event a clip passes, every enabled component of this object whose type has
// the operation OnAnimationEvent(string) gets it, then the onAnimationEvent listeners. An event
// fires once per pass over its time (once per loop), never when no time passes, and not from a
// state fading out once its weight is below kEventWeightThreshold.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/animator_controller.h"
#include "engine/animation/joint_bindings.h"
#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/reflection/type_builder.h"
#include "engine/scene/asset_ref.h"

namespace engine {

// What a listener learns of an event. The views live as long as the controller.
struct AnimationEvent {
    std::string_view name;   // "hit_start", "footstep", ...
    std::string_view state;  // the controller state that played it
    std::string_view clip;   // the clip's name
    float time = 0;          // on the clip, seconds
};

// A state fading out fires its events while its weight is at least this.
inline constexpr float kEventWeightThreshold = 0.5f;
// At most this many states blend at once; a new fade drops the faintest beyond it.
inline constexpr size_t kMaxPlayingStates = 4;

class Animator : public Component {
  public:
    AssetRef<AnimatorController> controller;
    float speed = 1;  // multiplies every state's pace and every fade; below 0 counts as 0

    static void Reflect(TypeBuilder<Animator>& t);

    void SetTrigger(std::string name);
    void ResetTrigger(std::string name);
    bool GetTrigger(std::string_view name);

    void SetBool(std::string name, bool value) { bools_[std::move(name)] = value; }
    bool GetBool(std::string_view name) const { return Read(bools_, name); }
    void SetFloat(std::string name, float value) { floats_[std::move(name)] = value; }
    float GetFloat(std::string_view name) const { return Read(floats_, name); }
    void SetInteger(std::string name, int value) { integers_[std::move(name)] = value; }
    int GetInteger(std::string_view name) const { return Read(integers_, name); }

    // Starts a state from its beginning at once (no fade). An unknown state is logged once and
    // leaves the figure in its rest pose. The name is recorded either way.
    void Play(std::string stateName);
    // Fades from whatever plays to the state, restarted, over `seconds` of animator time.
    void CrossFade(std::string stateName, float seconds);
    // The state last asked for (Play, CrossFade, a transition, a once-state's follower).
    const std::string& GetCurrentStateName() const { return currentState_; }
    // Seconds since the current state started, at its own pace; 0 when nothing plays.
    float GetCurrentStateTime() const;
    // Progress through the current state's clip: 0 at its start, 1 at its end (loops keep
    // counting: 2.5 is the middle of the third pass).
    float GetCurrentStateNormalizedTime() const;
    bool IsInTransition() const { return playing_.size() > 1; }
    // Summed weight of the playing copies of a state, 0 when it does not play.
    float GetStateWeight(std::string_view stateName) const;

    void SetLookAtWeight(float weight) { lookAtWeight_ = weight; }
    float GetLookAtWeight() const { return lookAtWeight_; }
    void SetLookAtPosition(glm::vec3 position) { lookAtPosition_ = position; }
    glm::vec3 GetLookAtPosition() const { return lookAtPosition_; }

    // The posed object of a joint name, nullptr when the tree has none (or nothing is bound).
    Object* FindJoint(std::string_view name) const;
    // Finds the joints again now (renamed objects are not noticed on their own).
    void Rebind();

    // Kits listen here in C++; handlers run in the error boundary.
    StaticEvent<const AnimationEvent&> onAnimationEvent{"Animator.onAnimationEvent"};

    void Update() override;

  private:
    struct TriggerState {
        int setFrame = 0;
        int readFrame = -1;
    };
    // One playing copy of a controller state.
    struct Playing {
        int state = -1;
        float phase = 0;    // 0..1 through one pass
        int passes = 0;     // completed loops
        float seconds = 0;  // at the state's own pace
        float weight = 0;
        bool ended = false;  // a once-state that reached its end
    };
    // Which two clips of a blend play and how much of the second.
    struct BlendPick {
        int a = -1;
        int b = -1;
        float f = 0;
    };
    struct PendingEvent {
        const ClipEvent* event;
        const ControllerState* state;
        const AnimationClip* clip;
    };

    template <class Map>
    static typename Map::mapped_type Read(const Map& map, std::string_view name) {
        auto it = map.find(name);
        return it == map.end() ? typename Map::mapped_type{} : it->second;
    }
    int Frame() const;
    bool TriggerPending(const std::string& name) const;
    void ReportOnce(const std::string& problem);

    // Makes sure the controller and the joints are bound; false when there is nothing to pose.
    bool Prepare();
    void BindJoints();
    void Start(int state, float fade);
    void Enter(const std::string& stateName, float fade);
    bool Holds(const Condition& c) const;
    void RunTransitions();
    void Advance(float dt);
    void Fade(float dt);
    BlendPick Pick(const ControllerState& state) const;
    float LengthOf(const ControllerState& state, const BlendPick& pick) const;
    void CollectEvents(const ControllerState& state, const AnimationClip* clip, float from,
                       float to, bool reachedEnd);
    void Pose();
    void AddClip(int slot, const AnimationClip& clip, float time, float weight);
    void Deliver();

    std::map<std::string, TriggerState, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> integers_;
    std::string currentState_;
    float lookAtWeight_ = 0;
    glm::vec3 lookAtPosition_{0, 0, 0};

    std::shared_ptr<const AnimatorController> bound_;
    bool startPending_ = true;  // enter the start state (or the state asked for) when bound
    float pendingFade_ = 0;
    std::vector<Playing> playing_;  // the last one is the current state
    float fadeRate_ = 0;            // weight per second the current state gains
    JointBindings joints_;
    std::vector<std::vector<int>> trackJoint_;  // per clip slot, per track: joint index or -1
    int neck_ = -1;
    int head_ = -1;
    std::vector<glm::quat> rotationSum_;
    std::vector<float> rotationWeight_;
    std::vector<glm::vec3> offsetSum_;
    std::vector<PendingEvent> events_;
    std::vector<PendingEvent> delivering_;
    std::vector<std::string> reported_;
};

}  // namespace engine
