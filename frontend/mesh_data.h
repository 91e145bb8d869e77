// The primitive meshes a MeshRenderer names, built once on the CPU. Sizes follow the usual
// editor primitives: a unit cube, a sphere of diameter 1, a capsule and a cylinder 2 tall and 1
// across, a 10 × 10 plane facing up. Coordinates are the engine's: y up, z forward.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/mesh_renderer.h"

namespace frontend {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    // Triangles, counter-clockwise around their outward normal (b - a) × (c - a), so the
    // renderer culls the faces turned away from the camera.
    std::vector<std::uint16_t> indices;
};

// Coarse meshes stand in where an object covers few pixels, and in the shadow map.
enum class MeshDetail { Full, Coarse };

MeshData MakeMesh(engine::PrimitiveMesh mesh, MeshDetail detail = MeshDetail::Full);

}  // namespace frontend
