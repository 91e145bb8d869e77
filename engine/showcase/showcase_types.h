#pragma once

namespace engine {

// Registers the showcase's tools for scene data: FreeCamera. Idempotent.
void RegisterShowcaseTypes();

}  // namespace engine
