// The base's last point in a wave game: the first wave enemy whose hit zone gets here ends the
// game, counted as completed, so the end screen pays for the kills made until then.
#pragma once

#include "engine/core/component.h"

namespace game {

class EnemyLastPoint : public engine::Component {
  public:
    // Any collider carrying a HitBody counts, whatever its tag; the player carries none.
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
