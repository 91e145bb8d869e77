#pragma once

namespace engine {

// Registers the Animator component and the clip and controller assets. Idempotent.
void RegisterAnimationTypes();

}  // namespace engine
