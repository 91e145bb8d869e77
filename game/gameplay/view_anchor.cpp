/*
 * Takes the object's pose from the main camera in LateUpdate and leaves it unchanged while there
 * is none.
 */
#include "game/gameplay/view_anchor.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace game {

void ViewAnchor::Reflect(engine::TypeBuilder<ViewAnchor>& t) {
    t.Field("viewOffset", &ViewAnchor::viewOffset);
}

void ViewAnchor::LateUpdate() {
    const engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (camera == nullptr) return;
    const engine::Transform& eye = camera->GetTransform();
    const glm::quat turn = eye.GetRotation();
    // Turning the offset first keeps {0, 0, 2.5} ahead of the camera instead of along world z.
    GetTransform().SetPosition(eye.GetPosition() + turn * viewOffset);
    GetTransform().SetRotation(turn);
}

}  // namespace game
