// Keeps the game-services connection object alive for the whole run. The game neither signs in
// nor posts scores yet; only one persistent instance is guaranteed.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class PlayServices : public engine::Component {
  public:
    // The first instance created; a later copy removes its object at creation.
    static inline engine::Ref<PlayServices> instance;

    void Awake() override;
};

}  // namespace game
