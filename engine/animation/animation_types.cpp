#include "engine/animation/animation_types.h"

#include "engine/animation/animator.h"
#include "engine/reflection/registry.h"

namespace engine {

void RegisterAnimationTypes() {
    RegisterComponent<Animator>("Animator");
}

}  // namespace engine
