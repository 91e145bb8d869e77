// The corner map: a background baked once per scene (map_background.h) shown through a
// RawImage that pans with the target, turns with it or stays north-up, and zooms; markers of
// the scene's MiniMapItems are placed over it every frame after the world has moved. The level
// set-up switches the map's root object on and gives it its target (the spawned player).
#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "kits/minimap/map_background.h"
#include "kits/minimap/minimap_icon.h"

namespace kits {

class MiniMapItem;

class MiniMap : public engine::Component {
  public:
    // What the map centres on (and turns with, with rotateWithTarget); empty shows the middle
    // of the baked area, north up.
    engine::Ref<engine::Object> target;
    // The background; markers are placed over its rect.
    engine::Ref<engine::RawImage> mapImage;
    // Where markers are created; empty means the map image's own object. It must cover the
    // same rect as the map image.
    engine::Ref<engine::RectTransform> markerLayer;
    // Optional: a mark kept on the map's rim in the direction of north (it moves round while
    // the map turns with the target).
    engine::Ref<engine::RectTransform> northMarker;
    // The target's heading always points up; otherwise north is up.
    bool rotateWithTarget = false;
    // Metres across the map's width at zoom 1; zoom 2 shows half of that.
    float viewDistance = 80;
    float zoom = 1;
    float minZoom = 0.5f;
    float maxZoom = 4;
    // Factor of one ZoomIn / ZoomOut step.
    float zoomStep = 1.25f;
    MapBakeSettings bake;

    static void Reflect(engine::TypeBuilder<MiniMap>& t);

    void SetTarget(engine::Object* newTarget);
    void ZoomIn();
    void ZoomOut();
    // Bakes the background again, for a scene whose static content changed.
    void Rebake();

    void Start() override;
    void LateUpdate() override;

    // How many times the background was baked (once per scene unless Rebake is called).
    int BakeCount() const { return bakeCount_; }
    const MapArea& Area() const { return baked_.area; }
    const std::shared_ptr<engine::UiTexture>& Background() const { return baked_.texture; }

    // A world point on the map: canvas units from the map rect's centre, x right, y up.
    glm::vec2 WorldToMap(glm::vec3 world) const;
    // The background texture coordinate under a point of the map (same units as WorldToMap).
    glm::vec2 MapToUv(glm::vec2 mapPoint) const;
    // Half the map rect's size in canvas units.
    glm::vec2 HalfSize() const;
    // The map's turn: the target's heading in radians (clockwise from north) while it turns
    // with the target, else 0.
    float Heading() const;

    // Called by MiniMapItem::ShowItemOnMap: a new marker object under the marker layer.
    engine::Object& CreateMarker(MiniMapItem& item);

  private:
    void EnsureBaked();
    glm::vec2 Centre() const;
    float CanvasUnitsPerMetre() const;
    const std::shared_ptr<engine::UiTexture>& IconTexture(MiniMapIcon icon);
    void PlaceBackground();
    void PlaceNorthMarker();
    void PlaceMarker(MiniMapItem& item, engine::Object& marker);

    BakedMap baked_;
    int bakeCount_ = 0;
    std::vector<engine::Ref<MiniMapItem>> items_;
    std::vector<std::shared_ptr<engine::UiTexture>> icons_;  // by MiniMapIcon value, made once
};

}  // namespace kits
