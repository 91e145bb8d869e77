// The second fixed-script task trigger of story one: in every level it hands the player the bow
// with a fixed set of buttons and takes itself out; in most levels it then wins the level.
#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace game {

class LevelSecondTask : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<LevelSecondTask>& t);

    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void BowButtons();
};

}  // namespace game
