/*
 * Registers the flying camera and the wandering walker as components under the names given here.
 */
#include "engine/showcase/showcase_types.h"

#include "engine/reflection/registry.h"
#include "engine/showcase/free_camera.h"
#include "engine/showcase/wanderer.h"

namespace engine {

void RegisterShowcaseTypes() {
    RegisterComponent<FreeCamera>("FreeCamera");
    RegisterComponent<Wanderer>("Wanderer");
}

}  // namespace engine
