// A checkpoint of a story level: an invisible flag the player runs through. It switches the
// next part of the level on and, as a checkpoint, takes itself out; the last flag taken with no
// story enemy left wins the level.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"

namespace game {

class LevelFlag : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    std::vector<ObjectRef> enableNextObj;
    std::vector<ObjectRef> disableNextObj;
    // False makes the flag a plain enable/disable trigger that stays.
    bool checkPoints = true;

    static void Reflect(engine::TypeBuilder<LevelFlag>& t);

    // Hides the flag's banner (every mesh on it and below); its trigger stays.
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    bool NoEnemyLeft() const;
};

}  // namespace game
