/*
 * Runs a controller as a state machine and writes the blended result onto the joints. Update
 * drives a frame in a fixed order: bind, try one transition, advance the clocks, shift the fade
 * weights, pose, apply look-at, hand out events. These steps share the list of playing states,
 * whose last entry is the current state and whose earlier entries are fading out. A state asked
 * for before a controller is bound is remembered and entered by Prepare.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/look_at.h"
#include "engine/core/error_boundary.h"
#include "engine/core/method_info.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"
#include "engine/reflection/argument.h"

namespace engine {

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller);
    t.Field("speed", &Animator::speed);
    t.Method("SetTrigger", &Animator::SetTrigger);
    t.Method("ResetTrigger", &Animator::ResetTrigger);
    t.Method("Play", &Animator::Play);
}

int Animator::Frame() const {
    return GetWorld().GetTime().frameCount;
}

void Animator::SetTrigger(std::string name) {
    triggers_[std::move(name)] = {Frame(), -1};
}

void Animator::ResetTrigger(std::string name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

// Looks without consuming, so Holds can test a trigger whose transition may not fire. Set in frame
// 10 and unread, it is pending in frames 10 and 11 and expired in 12. First read in frame 10, it
// is still pending for other readers in 10 and gone in 11.
bool Animator::TriggerPending(const std::string& name) const {
    auto it = triggers_.find(name);
    if (it == triggers_.end()) return false;
    const int now = Frame();
    const TriggerState& trigger = it->second;
    const bool expired = now > trigger.setFrame + 1;
    const bool consumed = trigger.readFrame >= 0 && trigger.readFrame != now;
    return !expired && !consumed;
}

bool Animator::GetTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end()) return false;
    // A spent entry stays in the map until it is read here, reset or set again; TriggerPending
    // already reports it as gone.
    if (!TriggerPending(it->first)) {
        triggers_.erase(it);
        return false;
    }
    it->second.readFrame = Frame();
    return true;
}

void Animator::ReportOnce(const std::string& problem) {
    if (std::find(reported_.begin(), reported_.end(), problem) != reported_.end()) return;
    reported_.push_back(problem);
    LogWarning("{}", problem);
}

// --- States ---

void Animator::Play(std::string stateName) {
    currentState_ = std::move(stateName);
    pendingFade_ = 0;
    // Without a controller the name cannot be resolved yet, so Prepare enters the state once one
    // is bound.
    if (!bound_) {
        startPending_ = true;
        return;
    }
    Enter(currentState_, 0);
}

void Animator::CrossFade(std::string stateName, float seconds) {
    currentState_ = std::move(stateName);
    pendingFade_ = std::max(seconds, 0.0f);
    if (!bound_) {
        startPending_ = true;
        return;
    }
    Enter(currentState_, pendingFade_);
}

void Animator::Enter(const std::string& stateName, float fade) {
    const int state = bound_->FindState(stateName);
    if (state < 0) {
        ReportOnce(fmt::format("{}: no state \"{}\" in {}; the figure holds its rest pose",
                               Describe(), stateName, controller.Path()));
        // An empty list makes Update restore the rest pose and RunTransitions do nothing, so the
        // figure stays there until another state is asked for or the controller changes.
        playing_.clear();
        return;
    }
    Start(state, fade);
}

// Appends the state, which makes it current. With no fade, or nothing to fade from, it replaces
// the whole list at full weight. Otherwise it enters at weight 0 and Fade raises it: a fade of
// 0.25 gives a rate of 4 per second. A state already playing gets a second copy, restarted.
void Animator::Start(int state, float fade) {
    currentState_ = bound_->states[state].name;
    if (fade <= 0 || playing_.empty()) {
        playing_.clear();
        playing_.push_back({state, 0, 0, 0, 1, false});
        fadeRate_ = 0;
        return;
    }
    // Dropping a state would let the rest pose show through, so the others are scaled back to a
    // sum of 1: 0.4, 0.3 and 0.2 left after losing 0.1 become about 0.44, 0.33 and 0.22.
    if (playing_.size() >= kMaxPlayingStates) {
        auto faintest = std::min_element(
            playing_.begin(), playing_.end(),
            [](const Playing& a, const Playing& b) { return a.weight < b.weight; });
        playing_.erase(faintest);
        float sum = 0;
        for (const Playing& p : playing_) sum += p.weight;
        for (Playing& p : playing_) p.weight = sum > 0 ? p.weight / sum : 0;
    }
    playing_.push_back({state, 0, 0, 0, 0, false});
    fadeRate_ = 1 / fade;
}

float Animator::GetCurrentStateTime() const {
    return playing_.empty() ? 0 : playing_.back().seconds;
}

float Animator::GetCurrentStateNormalizedTime() const {
    return playing_.empty() ? 0
                            : static_cast<float>(playing_.back().passes) + playing_.back().phase;
}

float Animator::GetStateWeight(std::string_view stateName) const {
    float sum = 0;
    for (const Playing& p : playing_) {
        if (bound_->states[p.state].name == stateName) sum += p.weight;
    }
    return sum;
}

Object* Animator::FindJoint(std::string_view name) const {
    const int index = joints_.IndexOf(name);
    return index < 0 ? nullptr : joints_.Joints()[index].object.Get();
}

void Animator::Rebind() {
    if (bound_) BindJoints();
}

// --- Binding ---

void Animator::BindJoints() {
    std::vector<std::string> names{"neck", "head"};
    for (const auto& clip : bound_->clips) {
        for (const JointTrack& track : clip->tracks) {
            if (std::find(names.begin(), names.end(), track.joint) == names.end()) {
                names.push_back(track.joint);
            }
        }
    }
    joints_.Bind(GetGameObject(), names,
                 [](const Object& o) { return o.GetComponent<Animator>() != nullptr; });
    std::string missing;
    // Each inner list runs parallel to its clip's tracks, with -1 for joints not found, because
    // AddClip looks joints up by track position.
    trackJoint_.assign(bound_->clips.size(), {});
    for (size_t slot = 0; slot < bound_->clips.size(); ++slot) {
        for (const JointTrack& track : bound_->clips[slot]->tracks) {
            const int joint = joints_.IndexOf(track.joint);
            const bool found = joint >= 0 && joints_.Joints()[joint].object;
            trackJoint_[slot].push_back(found ? joint : -1);
            // The quotes are part of the search, so "arm" is not taken as listed because of
            // "forearm".
            if (!found && missing.find("\"" + track.joint + "\"") == std::string::npos) {
                missing += fmt::format("{}\"{}\"", missing.empty() ? "" : ", ", track.joint);
            }
        }
    }
    if (!missing.empty()) {
        ReportOnce(fmt::format("{}: no joint {} under this object; {} skips those tracks",
                               Describe(), missing, controller.Path()));
    }
    auto boundIndex = [&](const char* name) {
        const int i = joints_.IndexOf(name);
        return i >= 0 && joints_.Joints()[i].object ? i : -1;
    };
    neck_ = boundIndex("neck");
    head_ = boundIndex("head");
    const size_t n = joints_.Joints().size();
    rotationSum_.resize(n);
    rotationWeight_.resize(n);
    offsetSum_.resize(n);
    playing_.reserve(kMaxPlayingStates + 1);
    events_.reserve(16);
    delivering_.reserve(16);
}

bool Animator::Prepare() {
    std::shared_ptr<const AnimatorController> wanted = controller.Shared();
    // Playing entries hold indices into the old controller's states, so they are cleared before
    // bound_ changes.
    if (wanted != bound_) {
        joints_.Clear();
        playing_.clear();
        bound_ = std::move(wanted);
        startPending_ = true;
        if (bound_) {
            BindJoints();
            // A figure handed another controller (a rider put in the saddle) goes on in the
            // state of the same name if it has one, else from the new controller's start.
            if (bound_->FindState(currentState_) < 0) currentState_.clear();
        }
    }
    if (!bound_) return false;
    if (joints_.Stale(GetGameObject())) BindJoints();
    // Carries out a start left pending by Play, CrossFade or a controller change, now that the
    // joints are bound. An empty name means the controller's own start state.
    if (startPending_) {
        startPending_ = false;
        if (currentState_.empty()) {
            Start(bound_->startState, 0);
        } else {
            Enter(currentState_, pendingFade_);
        }
    }
    return true;
}

// --- Each frame ---

bool Animator::Holds(const Condition& c) const {
    // A parameter nobody has set reads as false or 0, so "speed < 1" holds before speed is first
    // set. Integers are compared as floats.
    const ControllerParameter& p = bound_->parameters[c.parameter];
    if (p.type == ParameterType::Trigger) return TriggerPending(p.name);
    if (p.type == ParameterType::Bool) {
        const bool value = GetBool(p.name);
        return c.op == Condition::Op::Set ? value : !value;
    }
    const float v =
        p.type == ParameterType::Float ? GetFloat(p.name) : static_cast<float>(GetInteger(p.name));
    switch (c.op) {
        case Condition::Op::Greater:
            return v > c.value;
        case Condition::Op::Less:
            return v < c.value;
        case Condition::Op::GreaterOrEqual:
            return v >= c.value;
        case Condition::Op::LessOrEqual:
            return v <= c.value;
        case Condition::Op::Equal:
            return v == c.value;
        case Condition::Op::NotEqual:
            return v != c.value;
        default:
            return false;
    }
}

void Animator::RunTransitions() {
    if (playing_.empty()) return;
    const Playing& current = playing_.back();
    // Progress counts passes, so an after of 1.5 on a looping state waits for the middle of its
    // second pass. It is last frame's value, because Advance has not run yet.
    const float progress = static_cast<float>(current.passes) + current.phase;
    for (const Transition& t : bound_->transitions) {
        // An empty from list means any state but the target; otherwise such a transition would
        // restart its target in each frame its conditions hold. A list that names the target does
        // allow a restart.
        if (t.from.empty()
                ? t.to == current.state
                : std::find(t.from.begin(), t.from.end(), current.state) == t.from.end()) {
            continue;
        }
        if (t.after >= 0 && progress < t.after) continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                         [&](const Condition& c) { return Holds(c); })) {
            continue;
        }
        // Triggers are consumed only once all conditions hold, so a transition that fails on
        // another condition leaves them readable for those after it.
        for (const Condition& c : t.conditions) {
            const ControllerParameter& p = bound_->parameters[c.parameter];
            if (p.type == ParameterType::Trigger) GetTrigger(p.name);
        }
        Start(t.to, t.fade);
        return;  // one transition a frame; the next frame looks from the new state
    }
}

// Finds the two entries around the parameter's value and the share of the second; entries must be
// sorted by at. With entries at 0, 2 and 6, a value of 3 gives the second and third and a share of
// (3 - 2) / 4 = 0.25. Outside the range the end entry plays alone.
Animator::BlendPick Animator::Pick(const ControllerState& state) const {
    const int n = static_cast<int>(state.blend.size());
    if (n == 0) return {};
    if (n == 1 || state.blendParameter < 0) return {0, 0, 0};
    const ControllerParameter& p = bound_->parameters[state.blendParameter];
    const float v =
        p.type == ParameterType::Float ? GetFloat(p.name) : static_cast<float>(GetInteger(p.name));
    if (v <= state.blend.front().at) return {0, 0, 0};
    if (v >= state.blend.back().at) return {n - 1, n - 1, 0};
    int i = 0;
    while (i + 2 < n && v >= state.blend[i + 1].at) ++i;
    const float span = state.blend[i + 1].at - state.blend[i].at;
    return {i, i + 1, span > 0 ? (v - state.blend[i].at) / span : 0};
}

// One phase drives both clips of a blend, so they need a common length: 1.0 s and 0.6 s at a share
// of 0.25 give 0.9 s. A missing clip counts as one second.
float Animator::LengthOf(const ControllerState& state, const BlendPick& pick) const {
    auto length = [](const std::shared_ptr<const AnimationClip>& clip) {
        return clip ? clip->length : 1.0f;
    };
    if (state.blend.empty()) return length(state.clip);
    return glm::mix(length(state.blend[pick.a].clip), length(state.blend[pick.b].clip), pick.f);
}

// Queues the events from start up to but not including end, so one lying exactly where two frames
// meet fires in the second alone. reachedEnd includes the end itself for a once-state's last step,
// which no further window follows. The break relies on events being sorted.
void Animator::CollectEvents(const ControllerState& state, const AnimationClip* clip, float from,
                             float to, bool reachedEnd) {
    if (!clip) return;
    const float start = from * clip->length;
    const float end = to * clip->length;
    for (const ClipEvent& e : clip->events) {
        if (e.time < start) continue;
        if (e.time < end || (reachedEnd && e.time <= end)) {
            events_.push_back({&e, &state, clip});
        } else {
            break;
        }
    }
}

void Animator::Advance(float dt) {
    for (size_t i = 0; i < playing_.size(); ++i) {
        Playing& p = playing_[i];
        const ControllerState& s = bound_->states[p.state];
        const float step = dt * s.speed;
        // An ended state collects no more windows, so an event at its very end is not repeated in
        // later frames.
        if (step <= 0 || p.ended) continue;
        p.seconds += step;
        const BlendPick pick = Pick(s);
        const float length = LengthOf(s, pick);
        // A blend's footsteps come from the clip that shows most, so they are not doubled.
        const AnimationClip* eventClip =
            s.blend.empty() ? s.clip.get() : s.blend[pick.f < 0.5f ? pick.a : pick.b].clip.get();
        const bool fire = i + 1 == playing_.size() || p.weight >= kEventWeightThreshold;
        float from = p.phase;
        float to = from + step / length;
        // One step may span several passes. Phase 0.25 plus 1.2 s on a 0.5 s clip gives 2.65: the
        // windows 0.25 to 1, 0 to 1 and 0 to 0.65 are collected, passes grows by 2 and the phase
        // becomes 0.65.
        if (s.loop) {
            while (to >= 1) {
                if (fire) CollectEvents(s, eventClip, from, 1, false);
                from = 0;
                to -= 1;
                ++p.passes;
            }
            if (fire) CollectEvents(s, eventClip, from, to, false);
            p.phase = to;
        } else {
            const bool end = to >= 1;
            to = std::min(to, 1.0f);
            if (fire) CollectEvents(s, eventClip, from, to, end);
            p.phase = to;
            p.ended = end;
        }
    }
}

// Raises the current weight and scales the others into the remainder, keeping their proportions.
// With 0.2 current and 0.6 and 0.2 fading, a gain of 0.1 gives 0.3 and scales the others by 0.7 /
// 0.8 to 0.525 and 0.175.
void Animator::Fade(float dt) {
    if (playing_.size() == 1) playing_.front().weight = 1;
    if (playing_.size() <= 1 || dt <= 0) return;
    Playing& current = playing_.back();
    current.weight = std::min(1.0f, current.weight + dt * fadeRate_);
    float others = 0;
    for (size_t i = 0; i + 1 < playing_.size(); ++i) others += playing_[i].weight;
    const float scale = others > 0 ? (1 - current.weight) / others : 0;
    for (size_t i = 0; i + 1 < playing_.size(); ++i) playing_[i].weight *= scale;
    const bool done = current.weight >= 1;
    // Both ranges stop before the last entry, so the current state survives. The sliver of weight
    // lost with a faint state is made up by a later call.
    playing_.erase(std::remove_if(playing_.begin(), playing_.end() - 1,
                                  [&](const Playing& p) { return done || p.weight < 1e-3f; }),
                   playing_.end() - 1);
}

void Animator::AddClip(int slot, const AnimationClip& clip, float time, float weight) {
    if (weight <= 0 || slot < 0) return;
    const std::vector<int>& map = trackJoint_[slot];
    for (size_t k = 0; k < clip.tracks.size(); ++k) {
        const int j = map[k];
        if (j < 0) continue;
        const JointTrack& track = clip.tracks[k];
        if (!track.rotations.empty()) {
            glm::quat q = clip.SampleRotation(track, time);
            // q and -q are the same rotation but would cancel when summed, so each sample is
            // flipped to the side of the sum so far.
            if (glm::dot(rotationSum_[j], q) < 0) q = -q;
            rotationSum_[j] += q * weight;
            rotationWeight_[j] += weight;
        }
        if (!track.positions.empty()) offsetSum_[j] += clip.SamplePosition(track, time) * weight;
    }
}

void Animator::Pose() {
    std::fill(rotationSum_.begin(), rotationSum_.end(), glm::quat(0, 0, 0, 0));
    std::fill(rotationWeight_.begin(), rotationWeight_.end(), 0.0f);
    std::fill(offsetSum_.begin(), offsetSum_.end(), glm::vec3(0));
    for (const Playing& p : playing_) {
        const ControllerState& s = bound_->states[p.state];
        if (s.blend.empty()) {
            if (s.clip) AddClip(s.clipSlot, *s.clip, p.phase * s.clip->length, p.weight);
            continue;
        }
        const BlendPick pick = Pick(s);
        const BlendEntry& a = s.blend[pick.a];
        const BlendEntry& b = s.blend[pick.b];
        const float shareOfB = pick.a == pick.b ? 0 : pick.f;
        if (a.clip)
            AddClip(a.clipSlot, *a.clip, p.phase * a.clip->length, p.weight * (1 - shareOfB));
        if (b.clip && shareOfB > 0) {
            AddClip(b.clipSlot, *b.clip, p.phase * b.clip->length, p.weight * shareOfB);
        }
    }
    const std::vector<BoundJoint>& joints = joints_.Joints();
    for (size_t j = 0; j < joints.size(); ++j) {
        if (!joints[j].transform) continue;
        glm::quat q = rotationSum_[j];
        const float rest = 1 - rotationWeight_[j];
        // A joint moved by a state of weight 0.3 and left alone by one of 0.7 gets 0.7 of
        // identity, so it stays mostly at rest. The sign keeps that share on q's side. Offsets
        // need no filler, as an absent one adds nothing.
        if (rest > 0) q += glm::quat(q.w < 0 ? -rest : rest, 0, 0, 0);
        const float length = glm::length(q);
        q = length > 1e-6f ? q / length : glm::quat(1, 0, 0, 0);
        // Starting from the stored rest values each time keeps poses, and the look-at applied
        // afterwards, from piling up over frames.
        joints[j].transform->localRotation = joints[j].restRotation * q;
        joints[j].transform->localPosition = joints[j].restPosition + offsetSum_[j];
    }
}

void Animator::Deliver() {
    if (events_.empty()) return;
    delivering_.swap(events_);
    events_.clear();
    // A listener may swap the controller; the events point into this one.
    std::shared_ptr<const AnimatorController> keep = bound_;
    Object& object = GetGameObject();
    for (const PendingEvent& pending : delivering_) {
        const AnimationEvent event{pending.event->name, pending.state->name, pending.clip->name,
                                   pending.event->time};
        // The size is read again at each step because a handler may add or remove components.
        for (size_t i = 0; i < object.Components().size(); ++i) {
            Component* c = object.Components()[i].get();
            if (!c->IsActiveAndEnabled()) continue;
            const MethodInfo* method = c->GetType().FindMethod("OnAnimationEvent");
            if (!method || method->parameter != ParameterKind::String) continue;
            RunGuarded([&] { method->Invoke(c, Argument(std::string(event.name))); },
                       [&] { return c->Describe() + ".OnAnimationEvent"; });
        }
        onAnimationEvent.Raise(event);
    }
    delivering_.clear();
}

void Animator::Update() {
    if (!Prepare()) return;
    const float dt = GetWorld().GetTime().deltaTime * std::max(speed, 0.0f);
    RunTransitions();
    Advance(dt);
    Fade(dt);
    if (!playing_.empty()) {
        const Playing& current = playing_.back();
        const ControllerState& s = bound_->states[current.state];
        // Runs after Advance, so the follower is entered in the very frame the end is reached.
        // Given a fade, the finished state lingers at phase 1 while it loses weight.
        if (current.ended && s.then >= 0) Start(s.then, s.thenFade);
    }
    if (playing_.empty()) {
        joints_.RestoreRest();
    } else {
        Pose();
    }
    if (lookAtWeight_ > 0) {
        const BoundJoint* neck = neck_ >= 0 ? &joints_.Joints()[neck_] : nullptr;
        const BoundJoint* head = head_ >= 0 ? &joints_.Joints()[head_] : nullptr;
        ApplyLookAt(neck, head, lookAtPosition_, lookAtWeight_);
    }
    // Events go out last: listeners see this frame's finished pose, and a Play or CrossFade they
    // call changes playing_ when no loop here is walking it.
    Deliver();
}

}  // namespace engine
