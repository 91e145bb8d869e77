/*
 * Ties one marker object to the life of its item. The marker is created lazily through the first
 * MiniMap found and then reused; shown_ records what was asked for, while the marker's active
 * state also depends on the item being active and enabled.
 */
#include "kits/minimap/mini_map_item.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "kits/minimap/mini_map.h"

namespace kits {

void MiniMapItem::Reflect(engine::TypeBuilder<MiniMapItem>& t) {
    t.Field("icon", &MiniMapItem::icon);
    t.Field("color", &MiniMapItem::color);
    t.Field("size", &MiniMapItem::size);
    t.Field("rotateWithObject", &MiniMapItem::rotateWithObject);
    t.Field("keepOnBorder", &MiniMapItem::keepOnBorder);
    t.Field("showOnStart", &MiniMapItem::showOnStart);
    t.Method("ShowItemOnMap", &MiniMapItem::ShowItemOnMap);
    t.Method("HideItem", &MiniMapItem::HideItem);
}

void MiniMapItem::ShowItemOnMap() {
    if (!marker_) {
        // The map may sit under a root the level has not switched on yet.
        const auto maps = GetWorld().FindObjectsOfType<MiniMap>(true);
        if (maps.empty()) {
            engine::LogWarning("{}: no MiniMap in the scene to show this item on", Describe());
            return;
        }
        marker_ = engine::Ref<engine::Object>(&maps.front()->CreateMarker(*this));
    }
    shown_ = true;
    // An item that is inactive now keeps shown_ true, so OnEnable brings its marker up later.
    marker_->SetActive(IsActiveAndEnabled());
}

void MiniMapItem::HideItem() {
    if (!marker_) {
        engine::LogInfo("There is no item to disable.");
        return;
    }
    shown_ = false;
    marker_->SetActive(false);
}

void MiniMapItem::Start() {
    // An existing marker means the item was already shown, and perhaps hidden again; that choice
    // is kept.
    if (showOnStart && !marker_) ShowItemOnMap();
}

void MiniMapItem::OnEnable() {
    if (engine::Object* marker = marker_.Get(); marker && shown_) marker->SetActive(true);
}

void MiniMapItem::OnDisable() {
    // shown_ is left alone so that OnEnable can restore the marker.
    if (engine::Object* marker = marker_.Get()) marker->SetActive(false);
}

void MiniMapItem::OnDestroy() {
    // The marker hangs under the map's layer, not under this object, so it has to be destroyed
    // explicitly.
    if (engine::Object* marker = marker_.Get()) Destroy(*marker);
}

}  // namespace kits
