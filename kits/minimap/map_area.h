// The patch of the world a minimap's background covers, and how world points land on its
// texture: u grows east (+x), v grows south (-z), so north is the texture's top row.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace kits {

struct MapArea {
    glm::vec2 min{-50, -50};   // world x, z of the south-west corner
    glm::vec2 size{100, 100};  // metres east and north

    glm::vec2 WorldToUv(glm::vec3 world) const {
        return {(world.x - min.x) / size.x, 1 - (world.z - min.y) / size.y};
    }
    glm::vec3 UvToWorld(glm::vec2 uv, float height = 0) const {
        return {min.x + uv.x * size.x, height, min.y + (1 - uv.y) * size.y};
    }
    glm::vec2 Center() const { return min + size * 0.5f; }
};

}  // namespace kits
