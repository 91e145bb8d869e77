/*
 * Builds the world that the minimap tests share: a canvas root, a map object under it with its
 * image, and the map component wired to that image. Tests derive from the fixture, add objects
 * through its helpers and step the world before reading the map. The raw pointers refer to objects
 * and components created in that world, so they are used while the fixture lives.
 */
#pragma once
// A headless world holding a 200 x 200 unit map in a canvas at scale 1, showing 80 m across,
// and a few helpers to place things in the world.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "kits/minimap/mini_map.h"
#include "kits/minimap/mini_map_item.h"
#include "kits/minimap/register_minimap_types.h"

namespace kits::testing {

class MiniMapTest : public ::testing::Test {
  protected:
    MiniMapTest() {
        engine::RegisterEngineTypes();
        RegisterMinimapTypes();
        engine::AddDefaultSystems(world);
        root = &world.CreateObject("MiniMapRoot");
        root->AddComponent<engine::Canvas>();
        mapObject = &world.CreateObject("Map", root);
        auto& rect = mapObject->AddComponent<engine::RectTransform>();
        // Anchors and pivot all sit at the top right, so the negative offset insets the map 20
        // units from that corner.
        rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
        rect.anchoredPosition = {-20, -20};
        rect.sizeDelta = {200, 200};
        image = &mapObject->AddComponent<engine::RawImage>();
        map = &mapObject->AddComponent<MiniMap>();
        map->mapImage = engine::Ref<engine::RawImage>(image);
        map->viewDistance = 80;  // 2.5 canvas units per metre
    }

    // Yaw turns about the vertical axis: 0 faces north (+z) and 90 faces east (+x).
    engine::Object& Place(const std::string& name, glm::vec3 position, float yawDegrees = 0) {
        engine::Object& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles({0, yawDegrees, 0});
        return object;
    }

    MiniMapItem& Item(engine::Object& object) { return object.AddComponent<MiniMapItem>(); }

    // Dereferences the item's marker, so call it once the item has one.
    glm::vec2 MarkerAt(const MiniMapItem& item) {
        return item.Marker()->GetComponent<engine::RectTransform>()->anchoredPosition;
    }

    engine::World world;
    engine::Object* root = nullptr;
    engine::Object* mapObject = nullptr;
    engine::RawImage* image = nullptr;
    MiniMap* map = nullptr;
};

}  // namespace kits::testing
