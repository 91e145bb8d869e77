// A task trigger with a fixed script per story-one level: depending on the stored level index
// it switches its follow-up object, takes itself out, or (in the last level) hands the player
// the sword with that level's buttons.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"

namespace game {

class LevelTask : public engine::Component {
  public:
    engine::Ref<engine::Object> EnableAfterComplete;

    static void Reflect(engine::TypeBuilder<LevelTask>& t);

    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void SwordForTheLastLevel();
};

}  // namespace game
