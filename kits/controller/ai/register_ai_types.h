// Registers the AI fighters' components, states and difficulty data with the reflection registry.
#pragma once

namespace kits {

void RegisterAITypes();

}  // namespace kits
