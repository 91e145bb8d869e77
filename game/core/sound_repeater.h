// Ambient sound of a gameplay scene: once play begins it plays the mode's sound, then random
// clips from a pool at an interval fixed for the whole level.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/scene/asset_ref.h"

namespace game {

class SoundRepeater : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> audioSource;
    float startTime = 0;
    float delayTime = 3;
    engine::AssetRef<engine::AudioClip> mainModeSound;
    std::vector<engine::AssetRef<engine::AudioClip>> audioClips;

    static void Reflect(engine::TypeBuilder<SoundRepeater>& t);

    void OnEnable() override;
    void OnDisable() override;

    void GameStarted();
    void DelayStart();
    void StartSound();

  private:
    engine::StaticEvent<>::Token subscription_ = 0;
};

}  // namespace game
