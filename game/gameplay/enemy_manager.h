// The level's register of its live story enemies, asked by the checkpoint flags whether any are
// left. This holds the register itself; the enemies-and-damage work completes it with the kill
// reports, companions and the win by killing.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"

namespace game {

class EnemyManager : public engine::Component {
  public:
    // The scene's register.
    static inline engine::Ref<EnemyManager> instance;

    std::vector<engine::Ref<engine::Object>> currentEnemies;
    // The story level's companions, registered by their map markers.
    std::vector<engine::Ref<engine::Object>> companions;

    static void Reflect(engine::TypeBuilder<EnemyManager>& t);

    void Awake() override;

    void AddEnemy(engine::Ref<engine::Object> enemy);
    void AddCompanion(engine::Ref<engine::Object> companion);
};

}  // namespace game
