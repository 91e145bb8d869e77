/*
 * Registers the camera's settings for reflection and picks the main camera in one pass over the
 * world's cameras.
 */
#include "engine/render/camera.h"

#include "engine/core/world.h"

namespace engine {

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("isMain", &Camera::isMain);
    t.Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::Main(World& world) {
    Camera* tagged = nullptr;
    for (Camera* camera : world.FindObjectsOfType<Camera>()) {
        if (!camera->IsEnabled()) continue;
        if (camera->isMain) return camera;
        // Only remembered, not returned: a later camera with isMain set still wins over an earlier
        // tagged one.
        if (!tagged && camera->CompareTag("MainCamera")) tagged = camera;
    }
    return tagged;
}

}  // namespace engine
