#include "game/gameplay/floating_health_bar.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace game {

void FloatingHealthBar::Reflect(engine::TypeBuilder<FloatingHealthBar>& t) {
    t.Field("bar", &FloatingHealthBar::bar);
    t.Field("worldOffset", &FloatingHealthBar::worldOffset);
    t.Field("maxDistance", &FloatingHealthBar::maxDistance);
}

void FloatingHealthBar::Show(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetEnabled(shown);
}

void FloatingHealthBar::LateUpdate() {
    engine::RectTransform* rect = bar.Get();
    const engine::Camera* camera = engine::Camera::Main(GetWorld());
    const auto* canvas = GetComponent<engine::Canvas>();
    if (rect == nullptr || camera == nullptr || canvas == nullptr) {
        Show(false);
        return;
    }
    const engine::Transform& eye = camera->GetTransform();
    const glm::vec3 point = GetTransform().GetPosition() + worldOffset;
    // Camera space: the engine's cameras look down +Z with +X to the right of the picture.
    const glm::vec3 local = glm::inverse(eye.GetRotation()) * (point - eye.GetPosition());
    if (local.z <= camera->nearClipPlane || glm::length(local) > maxDistance) {
        Show(false);
        return;
    }

    // Headless there is no screen size: a root canvas then takes its reference size as the
    // screen, exactly as the layout does.
    const auto* ui = GetWorld().GetSystem<engine::UiSystem>();
    const glm::vec2 screen =
        ui != nullptr && ui->GetScreenSize() ? *ui->GetScreenSize() : canvas->referenceResolution;
    if (screen.x <= 0 || screen.y <= 0) {
        Show(false);
        return;
    }
    const float halfHeight = std::tan(glm::radians(camera->fieldOfView) * 0.5f) * local.z;
    const float halfWidth = halfHeight * screen.x / screen.y;
    const glm::vec2 ndc{local.x / halfWidth, local.y / halfHeight};
    if (std::abs(ndc.x) > 1.1f || std::abs(ndc.y) > 1.1f) {
        Show(false);
        return;
    }
    const float scale = canvas->ScaleFactor();
    if (scale <= 0) {
        Show(false);
        return;
    }
    // Screen pixels from the lower-left corner, then canvas units.
    rect->anchoredPosition = (ndc * 0.5f + 0.5f) * screen / scale;
    Show(true);
}

}  // namespace game
