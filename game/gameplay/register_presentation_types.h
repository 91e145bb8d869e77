// Registers the presentation components (camera moves, look-ats, texture scrolls, developer
// read-outs, progress bars) with the reflection registry. Called from the gameplay registration.
#pragma once

namespace game {

void RegisterPresentationTypes();

}  // namespace game
