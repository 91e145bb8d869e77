// Puts its object on the minimap: ShowItemOnMap creates the object's marker the first time and
// shows it, HideItem hides it. The marker follows the object, turns with it if asked, hides
// while the object is inactive and goes with the object when it is destroyed.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "kits/minimap/minimap_icon.h"

namespace kits {

class MiniMapItem : public engine::Component {
  public:
    MiniMapIcon icon = MiniMapIcon::Dot;
    engine::Color color{1, 1, 1, 1};
    // Canvas units across the marker.
    float size = 14;
    // The marker turns with the object's heading (an arrow for the player or a rider).
    bool rotateWithObject = false;
    // Off the map's edge the marker waits at the rim in its direction instead of vanishing
    // (for objectives and the way to go).
    bool keepOnBorder = false;
    // Shows the marker as soon as the object starts (fixed landmarks); others wait for the
    // level to call ShowItemOnMap.
    bool showOnStart = false;

    static void Reflect(engine::TypeBuilder<MiniMapItem>& t);

    void ShowItemOnMap();
    void HideItem();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    engine::Object* Marker() const { return marker_.Get(); }
    // Shown by ShowItemOnMap and not hidden since (the marker still hides while the object is
    // inactive).
    bool IsShownOnMap() const { return shown_; }

  private:
    engine::Ref<engine::Object> marker_;
    bool shown_ = false;
};

}  // namespace kits
