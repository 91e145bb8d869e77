// Registers the tutorial's and the training range's components with the scene registry.
#pragma once

namespace game {

void RegisterTutorialTypes();

}  // namespace game
