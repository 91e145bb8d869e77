// What a navigation mesh is built from, gathered on the main thread from a scene's objects:
// every enabled solid collider marked static on the Default or Environment layer, turned into
// triangles, and every enabled terrain (whose triangles are read tile by tile later). Only
// objects active in the hierarchy count, with each root's active flag taken from the scene file
// while the scene is still held inactive by its load.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/navigation/nav_mesh_settings.h"
#include "engine/physics/shapes.h"
#include "engine/scene/scene_load_task.h"

namespace engine {

class Terrain;

struct NavGeometry {
    std::vector<glm::vec3> triangles;  // world space, three vertices per triangle
    std::vector<Ref<Terrain>> terrains;
    Aabb bounds;  // of everything above; meaningless when Empty()
    NavMeshBuildSettings settings;
    bool Empty() const { return triangles.empty() && terrains.empty(); }
};

NavGeometry GatherNavGeometry(const LoadingScene& scene);

// A collider's volume as a closed triangle mesh, each triangle counter-clockwise seen from
// outside (so Recast reads the upward faces as floor).
void AppendShapeTriangles(const Shape& shape, std::vector<glm::vec3>& out);

}  // namespace engine
