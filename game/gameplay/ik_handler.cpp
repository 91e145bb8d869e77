/*
 * While ikActive is on and both the Animator and the target exist, Update sends the look-at weight
 * and the target's position again every frame, so the look-at point follows a target that moves.
 */
#include "game/gameplay/ik_handler.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace game {

void IKHandler::Reflect(engine::TypeBuilder<IKHandler>& t) {
    t.Field("ikActive", &IKHandler::ikActive);
    t.Field("lookObj", &IKHandler::lookObj);
}

void IKHandler::Start() {
    animator = GetComponent<engine::Animator>();
}

void IKHandler::Update() {
    engine::Animator* body = animator.Get();
    engine::Object* target = lookObj.Get();
    if (body == nullptr || !ikActive || target == nullptr) return;
    engine::LogInfo("lookObj is not empty");
    body->SetLookAtWeight(1);
    body->SetLookAtPosition(target->GetTransform().GetPosition());
}

}  // namespace game
