#pragma once

namespace engine {

// Registers the UI components with their scene-file names. Idempotent; part of
// RegisterEngineTypes.
void RegisterUiTypes();

}  // namespace engine
