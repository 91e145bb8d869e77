#include "engine/showcase/showcase_types.h"

#include "engine/reflection/registry.h"
#include "engine/showcase/free_camera.h"

namespace engine {

void RegisterShowcaseTypes() {
    RegisterComponent<FreeCamera>("FreeCamera");
}

}  // namespace engine
