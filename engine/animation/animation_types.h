#pragma once

namespace engine {

// Registers the Animator component. Idempotent.
void RegisterAnimationTypes();

}  // namespace engine
