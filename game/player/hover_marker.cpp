#include "game/player/hover_marker.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace game {

void HoverMarker::Reflect(engine::TypeBuilder<HoverMarker>& t) {
    t.Field("bobHeight", &HoverMarker::bobHeight);
    t.Field("bobRate", &HoverMarker::bobRate);
}

void HoverMarker::Awake() {
    place_ = GetTransform().localPosition;
}

void HoverMarker::OnEnable() {
    // Each showing starts at the top of the bob, so the marker drops in rather than popping up
    // wherever the last one left off.
    shownAt_ = GetWorld().GetTime().time;
}

void HoverMarker::LateUpdate() {
    const double since = GetWorld().GetTime().time - shownAt_;
    const float phase = static_cast<float>(since) * bobRate * glm::two_pi<float>();
    GetTransform().localPosition = place_ + glm::vec3(0, std::cos(phase) * bobHeight, 0);
    GetTransform().MarkChanged();

    const engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (camera == nullptr) return;
    glm::vec3 toward = camera->GetTransform().GetPosition() - GetTransform().GetPosition();
    toward.y = 0;
    if (glm::length(toward) < 1e-4f) return;
    const float yaw = std::atan2(toward.x, toward.z);
    GetTransform().SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
}

}  // namespace game
