// Registration of every type the engine's own modules provide, for scenes and tools to name.
#pragma once

namespace engine {

// Registers the engine's own component, struct and asset types. Idempotent.
void RegisterEngineTypes();

}  // namespace engine
