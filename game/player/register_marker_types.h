// Registers the lock-on and minimap marker components with the reflection registry. Called from
// the player registration.
#pragma once

namespace game {

void RegisterMarkerTypes();

}  // namespace game
