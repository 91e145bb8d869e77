// Bakes a minimap's background once per scene: the ground seen from above (terrain heights
// coloured low to high and shaded by slope, water below the water line), the flat surfaces laid
// on it (yard floors, ponds, paths: thin meshes), and the footprints of the scene's static
// colliders (walls, towers, rocks) in the colour of their own mesh, outlined so they read at a
// glance. No camera renders the scene for it; the texture is made
// from the terrain and the physics shapes alone.
#pragma once

#include <memory>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/ui_texture.h"
#include "kits/minimap/map_area.h"

namespace engine {
class World;
}

namespace kits {

struct MapBakeSettings {
    float pixelsPerMetre = 4;
    int maxTextureSize = 1024;
    // Metres around the colliders when the scene has no terrain to set the area.
    float margin = 8;
    engine::Color lowGroundColor{0.27f, 0.38f, 0.19f, 1};
    engine::Color highGroundColor{0.58f, 0.56f, 0.38f, 1};
    engine::Color waterColor{0.2f, 0.36f, 0.5f, 1};
    // World height below which the ground reads as water.
    float waterLevel = -1000;
    // Meshes no thicker than this (metres, world space; planes always) count as flat surfaces
    // on the ground; 0 leaves them out.
    float flatSurfaceHeight = 0.1f;
    // Footprint colour of a collider whose object has no mesh of its own.
    engine::Color obstacleColor{0.55f, 0.53f, 0.5f, 1};
    // Beyond the baked area.
    engine::Color outsideColor{0.1f, 0.11f, 0.12f, 1};

    static void Reflect(engine::TypeBuilder<MapBakeSettings>& t);
};

struct BakedMap {
    std::shared_ptr<engine::UiTexture> texture;
    MapArea area;
};

// The area: the grid of the enabled terrain under `near` (the map's target; a level may stand on
// its own ground away from the scene's), else the first enabled terrain's, else the static
// colliders' bounds plus the margin, else 100 m around the origin.
BakedMap BakeMapBackground(engine::World& world, const MapBakeSettings& settings,
                           std::optional<glm::vec2> near = std::nullopt);

}  // namespace kits
