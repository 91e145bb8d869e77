/*
 * Turns its transform toward the target's position in LateUpdate; without a target the rotation is
 * left alone.
 */
#include "game/gameplay/camera_look_at.h"

#include "engine/core/transform.h"

namespace game {

void CameraLookAt::Reflect(engine::TypeBuilder<CameraLookAt>& t) {
    t.Field("obj", &CameraLookAt::obj);
}

void CameraLookAt::LateUpdate() {
    if (engine::Object* target = obj.Get()) {
        GetTransform().LookAt(target->GetTransform().GetPosition());
    }
}

}  // namespace game
