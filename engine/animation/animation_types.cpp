/*
 * Adds the clip and controller asset types and the animator component to the reflection registry,
 * each under its class name.
 */
#include "engine/animation/animation_types.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/reflection/registry.h"

namespace engine {

void RegisterAnimationTypes() {
    RegisterAsset<AnimationClip>("AnimationClip");
    RegisterAsset<AnimatorController>("AnimatorController");
    RegisterComponent<Animator>("Animator");
}

}  // namespace engine
