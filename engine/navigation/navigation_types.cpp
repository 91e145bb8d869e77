/*
 * Registers the navigation components with the reflection registry, each under a name spelled like
 * its class.
 */
#include "engine/navigation/navigation_types.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_settings.h"
#include "engine/reflection/registry.h"

namespace engine {

void RegisterNavigationTypes() {
    RegisterComponent<NavMeshAgent>("NavMeshAgent");
    RegisterComponent<NavMeshSettings>("NavMeshSettings");
}

}  // namespace engine
