/*
 * Hands the finished mesh to the navigation system, which owns it from then on.
 */
#include "engine/navigation/nav_mesh_load_task.h"

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation_system.h"

namespace engine {

void NavMeshLoadTask::Activate() {
    system_.SetNavMesh(build_.TakeMesh());
}

}  // namespace engine
