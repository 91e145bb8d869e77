#pragma once

namespace engine {

// Registers the NavMeshAgent component. Idempotent.
void RegisterNavigationTypes();

}  // namespace engine
