// A door that opens when the player arrives: its closed-door blocker (the first child of its
// object) goes away, its moving parts play their tweens forward, and it creaks the first time.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "kits/tween/transform_tween.h"

namespace game {

class DoorController : public engine::Component {
  public:
    std::vector<engine::Ref<kits::TransformTween>> door;
    engine::Ref<engine::AudioSource> audioSource;
    bool alreadyPlayed = false;

    static void Reflect(engine::TypeBuilder<DoorController>& t);

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
