// Marks the object the game is heard from (the main camera). There is one master volume for the
// whole game, kept by the AudioSystem (SetMasterVolume / GetMasterVolume).
#pragma once

#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {};

}  // namespace engine
