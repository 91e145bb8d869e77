// Marks the object the game is heard from (the main camera): placed sounds are quieter the
// farther they are from it and pan by the side they are on as it faces. When several are
// enabled the latest one hears (a cutscene camera takes over, and hands back when it ends).
// There is one master volume for the whole game, kept by the AudioSystem (SetMasterVolume /
// GetMasterVolume).
#pragma once

#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
