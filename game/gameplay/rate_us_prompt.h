// The end-of-level screen's rating prompt: rating now takes the player to the game's store page
// and stops the prompt for good; later only closes it, so it comes back with a later reward.
#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"
#include "game/core/game_settings.h"

namespace game {

class RateUsPrompt : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<RateUsPrompt>& t);

    void Awake() override;

    // "RateGame" := 3, opens the store page, closes the prompt.
    void OnClick_Rate();
    void OnClick_Later();

  private:
    GameSettings settings_;
};

}  // namespace game
