/*
 * Reads the target's position anew each frame, so a moving target is followed.
 */
#include "game/gameplay/look_at.h"

#include "engine/core/transform.h"

namespace game {

void LookAt::Reflect(engine::TypeBuilder<LookAt>& t) {
    t.Field("lookObject", &LookAt::lookObject);
    t.Field("startLooking", &LookAt::startLooking);
    t.Method("SetLookObject", &LookAt::SetLookObject);
    t.Method("StartLook", &LookAt::StartLook);
    t.Method("StoptLook", &LookAt::StoptLook);
}

void LookAt::Update() {
    engine::Object* target = lookObject.Get();
    // Both a target and the flag are needed. When either is missing the object keeps its last
    // rotation instead of turning back.
    if (target == nullptr || !startLooking) return;
    GetTransform().LookAt(target->GetTransform().GetPosition());
}

// Leaves startLooking as it is, so a new target is followed only if looking is already on.
void LookAt::SetLookObject(engine::Object* obj) {
    lookObject = obj;
}

void LookAt::StartLook() {
    startLooking = true;
}

void LookAt::StoptLook() {
    startLooking = false;
}

}  // namespace game
