#pragma once

namespace engine {

// Registers the NavMeshAgent and NavMeshSettings components. Idempotent.
void RegisterNavigationTypes();

}  // namespace engine
