/*
 * Turns the position of the current goal into the place and turn of a screen arrow. LateUpdate
 * picks the goal, moves its aim point into the camera's frame and hands it to Place, which works
 * on its arguments alone; the result then goes to the arrow's rectangle and image. This happens
 * while the arrow is active: ShowArrow switches it on and supplies a picture if it has none. When
 * no active goal is left, LateUpdate switches the arrow off and does not switch it on again.
 */
#include "game/player/arrow_indicator.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "kits/minimap/minimap_icon.h"

namespace game {

namespace {

constexpr float kPi = 3.14159265358979f;
// Closer than this in front of the camera counts as beside it.
constexpr float kNearDepth = 0.05f;

}  // namespace

void ArrowIndicator::Reflect(engine::TypeBuilder<ArrowIndicator>& t) {
    t.Field("arrow", &ArrowIndicator::arrow);
    t.Field("goals", &ArrowIndicator::goals);
    t.Field("goalHeight", &ArrowIndicator::goalHeight);
    t.Field("hoverOffset", &ArrowIndicator::hoverOffset);
    t.Field("edgeMargin", &ArrowIndicator::edgeMargin);
    t.Field("arrowPixels", &ArrowIndicator::arrowPixels);
    t.Method("ShowArrow", &ArrowIndicator::ShowArrow);
}

void ArrowIndicator::Awake() {
    instance = this;
}

void ArrowIndicator::ShowArrow() {
    arrow->SetActive(true);
    if (auto* image = arrow->GetComponent<engine::RawImage>(); image && !image->texture) {
        // A texture already set is kept, so repeated calls do not draw the picture again; sizes
        // under 8 are raised to 8.
        image->texture = kits::DrawMiniMapIcon(kits::MiniMapIcon::Arrow, std::max(arrowPixels, 8));
    }
}

// Passes over empty entries and goals that are inactive themselves or through a parent.
engine::Object* ArrowIndicator::CurrentGoal() const {
    for (const ObjectRef& goal : goals) {
        if (goal && goal->ActiveInHierarchy()) return goal.Get();
    }
    return nullptr;
}

ArrowIndicator::Placement ArrowIndicator::Place(glm::vec3 p, float verticalFovDegrees, float aspect,
                                                float edgeMargin) {
    // The clamp keeps the tangent finite and above zero, as it is divided by below; 90 degrees
    // gives 1.
    float tanHalf = std::tan(glm::radians(std::clamp(verticalFovDegrees, 1.0f, 179.0f)) / 2);
    aspect = std::max(aspect, 0.01f);
    Placement placement;
    if (p.z > kNearDepth) {
        // Scales the view to -1..1 both ways. With a 90 degree field of view and aspect 1, the
        // point (1, 0, 2) gives (0.5, 0), which is viewport (0.75, 0.5).
        glm::vec2 ndc(p.x / (p.z * tanHalf * aspect), p.y / (p.z * tanHalf));
        if (std::abs(ndc.x) <= 1 && std::abs(ndc.y) <= 1) {
            placement.viewport = (ndc + glm::vec2(1)) / 2.0f;
            placement.radians = kPi;
            placement.onScreen = true;
            return placement;
        }
    }
    // Off screen: the way to turn, on screen the way the goal lies from the centre (behind the
    // camera, sideways first so the player turns round rather than looks down).
    glm::vec2 way(p.x / aspect, p.y);
    if (p.z <= kNearDepth) way.y = std::min(way.y, 0.0f);
    // A goal straight behind, level with the camera or higher, leaves no direction and would
    // divide by zero below, so the arrow points down.
    if (glm::length(way) < 1e-5f) way = {0, -1};
    float reach = std::max(std::abs(way.x), std::abs(way.y));
    // Dividing by the longer side puts the point on the screen's border and the margin draws it
    // in: way (2, 1) becomes (1, 0.5), then (0.88, 0.44) at a margin of 0.88.
    glm::vec2 ndc = way / reach * std::clamp(edgeMargin, 0.0f, 1.0f);
    placement.viewport = (ndc + glm::vec2(1)) / 2.0f;
    // The picture points up; turning clockwise by atan2(x, y) points it along `way` in pixels.
    placement.radians = std::atan2(way.x * aspect, way.y);
    return placement;
}

// Prefers the real screen size, then the reference resolution of the arrow's canvas, then 16:9.
float ArrowIndicator::ScreenAspect() const {
    if (auto* ui = GetWorld().GetSystem<engine::UiSystem>()) {
        if (auto screen = ui->GetScreenSize(); screen && screen->y > 0)
            return screen->x / screen->y;
    }
    if (auto* canvas = arrow->GetComponentInParent<engine::Canvas>()) {
        glm::vec2 reference = canvas->referenceResolution;
        if (reference.y > 0) return reference.x / reference.y;
    }
    return 16.0f / 9.0f;
}

void ArrowIndicator::LateUpdate() {
    if (!arrow || !arrow->ActiveSelf()) return;
    engine::Object* goal = CurrentGoal();
    if (goal == nullptr) {
        // The route is walked: nothing left to point at.
        arrow->SetActive(false);
        return;
    }
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    auto* rect = arrow->GetComponent<engine::RectTransform>();
    auto* image = arrow->GetComponent<engine::RawImage>();
    if (camera == nullptr || rect == nullptr || image == nullptr) return;
    glm::vec3 aim = goal->GetTransform().GetPosition() + glm::vec3(0, goalHeight, 0);
    glm::vec3 inCamera = camera->GetTransform().InverseTransformPoint(aim);
    Placement placement = Place(inCamera, camera->fieldOfView, ScreenAspect(), edgeMargin);
    rect->anchorMin = rect->anchorMax = placement.viewport;
    // On screen the rectangle's bottom centre is the tip of the downward arrow, so hoverOffset is
    // the gap above the goal.
    rect->pivot = placement.onScreen ? glm::vec2(0.5f, 0) : glm::vec2(0.5f, 0.5f);
    rect->anchoredPosition = placement.onScreen ? glm::vec2(0, hoverOffset) : glm::vec2(0);
    image->SetUvTurned({0.5f, 0.5f}, {0.5f, 0.5f}, placement.radians);
}

}  // namespace game
