// Registers the story level's task-chain triggers and scene triggers with the reflection
// registry. Called from the gameplay registration; needs the tween types registered first.
#pragma once

namespace game {

void RegisterTaskTypes();

}  // namespace game
