/*
 * Maps world positions to map positions and back, and uses both directions to lay out the view.
 * WorldToMap and MapToUv share Centre, Heading and CanvasUnitsPerMetre, which are worked out
 * afresh on each call, so background and markers stay aligned through pan, turn and zoom. The
 * baked texture and area live in baked_, filled on first need by Start, LateUpdate or
 * CreateMarker, whichever runs first. Each LateUpdate then places the background, the north mark
 * and the active markers of the items still alive.
 */
#include "kits/minimap/mini_map.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_layout.h"
#include "kits/minimap/mini_map_item.h"

namespace kits {
namespace {

// Counter-clockwise turn of a ground offset (x east, y north).
glm::vec2 Turn(glm::vec2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

float HeadingOf(const engine::Object& object) {
    const glm::vec3 forward = object.GetTransform().Forward();
    // East comes first in atan2, so the angle runs clockwise from north: facing +z gives 0, facing
    // +x gives pi/2.
    return std::atan2(forward.x, forward.z);
}

constexpr int kIconPixels = 64;

}  // namespace

void MiniMap::Reflect(engine::TypeBuilder<MiniMap>& t) {
    t.Field("target", &MiniMap::target);
    t.Field("mapImage", &MiniMap::mapImage);
    t.Field("markerLayer", &MiniMap::markerLayer);
    t.Field("northMarker", &MiniMap::northMarker);
    t.Field("rotateWithTarget", &MiniMap::rotateWithTarget);
    t.Field("viewDistance", &MiniMap::viewDistance);
    t.Field("zoom", &MiniMap::zoom);
    t.Field("minZoom", &MiniMap::minZoom);
    t.Field("maxZoom", &MiniMap::maxZoom);
    t.Field("zoomStep", &MiniMap::zoomStep);
    t.Field("bake", &MiniMap::bake);
    t.Method("SetTarget", &MiniMap::SetTarget);
    t.Method("ZoomIn", &MiniMap::ZoomIn);
    t.Method("ZoomOut", &MiniMap::ZoomOut);
    t.Method("Rebake", &MiniMap::Rebake);
}

void MiniMap::SetTarget(engine::Object* newTarget) {
    target = engine::Ref<engine::Object>(newTarget);
}

void MiniMap::ZoomIn() {
    // A step below 1 counts as 1, so zooming in never zooms out. std::clamp needs its low bound no
    // greater than its high one, hence the inner max. With the defaults, 3.5 * 1.25 = 4.375 stops
    // at 4.
    zoom = std::clamp(zoom * std::max(zoomStep, 1.0f), minZoom, std::max(minZoom, maxZoom));
}

void MiniMap::ZoomOut() {
    zoom = std::clamp(zoom / std::max(zoomStep, 1.0f), minZoom, std::max(minZoom, maxZoom));
}

void MiniMap::Rebake() {
    std::optional<glm::vec2> near;
    if (const engine::Object* t = target.Get()) {
        const glm::vec3 p = t->GetTransform().GetPosition();
        near = glm::vec2(p.x, p.z);
    }
    // The target's ground position picks the terrain to bake; without a target, near stays empty
    // and the bake chooses for itself.
    baked_ = BakeMapBackground(GetWorld(), bake, near);
    ++bakeCount_;
    if (engine::RawImage* image = mapImage.Get()) image->texture = baked_.texture;
}

void MiniMap::EnsureBaked() {
    // The texture doubles as the "already baked" flag, so a bake that yields none is tried again
    // on the next call.
    if (!baked_.texture) Rebake();
}

void MiniMap::Start() {
    EnsureBaked();
    LateUpdate();
}

glm::vec2 MiniMap::Centre() const {
    if (const engine::Object* t = target.Get()) {
        const glm::vec3 p = t->GetTransform().GetPosition();
        return {p.x, p.z};
    }
    return baked_.area.Center();
}

float MiniMap::Heading() const {
    const engine::Object* t = target.Get();
    return rotateWithTarget && t ? HeadingOf(*t) : 0.0f;
}

glm::vec2 MiniMap::HalfSize() const {
    const engine::Object* layer = mapImage ? &mapImage->GetGameObject() : &GetGameObject();
    const engine::UiFrame frame = engine::ResolveFrame(*layer);
    const float scale = std::max(frame.scale, 1e-6f);
    // Dividing by the frame's scale gives canvas units: a rect 400 wide at scale 2 is 200 units,
    // so half is 100.
    return {frame.rect.w / scale * 0.5f, frame.rect.h / scale * 0.5f};
}

float MiniMap::CanvasUnitsPerMetre() const {
    // Metres across the map now: viewDistance 80 at zoom 2 shows 40 m, so a map 200 units wide has
    // 5 units per metre. The floors keep zero settings out of the divisions.
    const float shown = std::max(viewDistance, 0.01f) / std::max(zoom, 0.01f);
    return HalfSize().x * 2 / shown;
}

glm::vec2 MiniMap::WorldToMap(glm::vec3 world) const {
    const glm::vec2 offset = glm::vec2(world.x, world.z) - Centre();
    // Turning the ground by the heading brings the target's forward to the map's up.
    return Turn(offset, Heading()) * CanvasUnitsPerMetre();
}

glm::vec2 MiniMap::MapToUv(glm::vec2 mapPoint) const {
    // Undoes WorldToMap step by step: scale back to metres, turn by the opposite angle, then add
    // the centre. A change to one must be mirrored in the other.
    const glm::vec2 ground = Centre() + Turn(mapPoint / CanvasUnitsPerMetre(), -Heading());
    return baked_.area.WorldToUv({ground.x, 0, ground.y});
}

const std::shared_ptr<engine::UiTexture>& MiniMap::IconTexture(MiniMapIcon icon) {
    const auto index = static_cast<std::size_t>(icon);
    // Markers with the same icon share one texture, since colour is set per image. The returned
    // reference points into icons_, and a later call that grows the vector can invalidate it, so
    // use it at once.
    if (icons_.size() <= index) icons_.resize(index + 1);
    if (!icons_[index]) icons_[index] = DrawMiniMapIcon(icon, kIconPixels);
    return icons_[index];
}

engine::Object& MiniMap::CreateMarker(MiniMapItem& item) {
    // An item can ask for its marker before this component has started, and placing the marker
    // below may need the baked area's centre.
    EnsureBaked();
    engine::Object* layer = markerLayer ? &markerLayer->GetGameObject()
                            : mapImage  ? &mapImage->GetGameObject()
                                        : &GetGameObject();
    engine::Object& marker =
        GetWorld().CreateObject("Marker " + item.GetGameObject().GetName(), layer);
    auto& rect = marker.AddComponent<engine::RectTransform>();
    // Anchors and pivot sit in the middle because WorldToMap measures from the map's centre.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {item.size, item.size};
    auto& image = marker.AddComponent<engine::RawImage>();
    image.texture = IconTexture(item.icon);
    image.color = item.color;
    image.raycastTarget = false;
    items_.emplace_back(&item);
    // Placed at once so the marker does not wait at the centre for the next LateUpdate.
    PlaceMarker(item, marker);
    return marker;
}

void MiniMap::PlaceBackground() {
    engine::RawImage* image = mapImage.Get();
    if (!image) return;
    image->texture = baked_.texture;
    const glm::vec2 h = HalfSize();
    // Corners run top left, top right, bottom right, bottom left. Mapping each one separately lets
    // the sampled area turn as well as pan and zoom.
    image->uvCorners = {MapToUv({-h.x, h.y}), MapToUv({h.x, h.y}), MapToUv({h.x, -h.y}),
                        MapToUv({-h.x, -h.y})};
}

void MiniMap::PlaceNorthMarker() {
    engine::RectTransform* north = northMarker.Get();
    if (!north) return;
    // On the rim, measured from the centre: straight up when north-up.
    const glm::vec2 up = Turn({0, 1}, Heading());
    const glm::vec2 h = HalfSize();
    // Distance along that direction to the nearer pair of edges. Facing east with a turning map,
    // up is (-1, 0), so reach is h.x and the mark sits mid-left; the floor avoids dividing by
    // zero.
    const float reach =
        std::min(h.x / std::max(std::abs(up.x), 1e-6f), h.y / std::max(std::abs(up.y), 1e-6f));
    north->anchorMin = north->anchorMax = {0.5f, 0.5f};
    north->anchoredPosition = up * reach;
}

void MiniMap::PlaceMarker(MiniMapItem& item, engine::Object& marker) {
    auto* rect = marker.GetComponent<engine::RectTransform>();
    auto* image = marker.GetComponent<engine::RawImage>();
    if (!rect || !image) return;
    const engine::Object& object = item.GetGameObject();
    glm::vec2 at = WorldToMap(object.GetTransform().GetPosition());
    // The icon's half size is taken off so that it stays wholly on the map. With a half size of
    // 100 and a size of 14, room is 93; a point at (186, 50) gets a fit of 0.5 and lands at (93,
    // 25).
    const glm::vec2 room = glm::max(HalfSize() - glm::vec2(item.size * 0.5f), glm::vec2(0));
    const bool inside = std::abs(at.x) <= room.x && std::abs(at.y) <= room.y;
    if (!inside && item.keepOnBorder) {
        // Along the line from the centre, to where it leaves the rect.
        const float fit = std::min(room.x / std::max(std::abs(at.x), 1e-6f),
                                   room.y / std::max(std::abs(at.y), 1e-6f));
        at *= fit;
    }
    // Only the image is switched here. The marker object's active state belongs to the item's show
    // and hide calls, and LateUpdate skips inactive markers.
    image->SetEnabled(inside || item.keepOnBorder);
    rect->anchoredPosition = at;
    rect->sizeDelta = {item.size, item.size};
    image->color = item.color;
    const float turn = item.rotateWithObject ? HeadingOf(object) - Heading() : 0.0f;
    image->SetUvTurned({0.5f, 0.5f}, {0.5f, 0.5f}, turn);
}

void MiniMap::LateUpdate() {
    EnsureBaked();
    PlaceBackground();
    PlaceNorthMarker();
    // Refs to destroyed items go first, because the loop below dereferences each one unchecked.
    std::erase_if(items_, [](const engine::Ref<MiniMapItem>& item) { return !item; });
    for (const auto& ref : items_) {
        MiniMapItem& item = *ref.Get();
        engine::Object* marker = item.Marker();
        if (marker && marker->ActiveSelf()) PlaceMarker(item, *marker);
    }
}

}  // namespace kits
