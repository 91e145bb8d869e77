#include "engine/animation/animator.h"

#include "engine/core/world.h"

namespace engine {

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller);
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

bool Animator::GetTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end()) return false;
    const int now = Frame();
    TriggerState& trigger = it->second;
    const bool expired = now > trigger.setFrame + 1;
    const bool consumed = trigger.readFrame >= 0 && trigger.readFrame != now;
    if (expired || consumed) {
        triggers_.erase(it);
        return false;
    }
    trigger.readFrame = now;
    return true;
}

}  // namespace engine
