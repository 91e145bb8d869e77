// Marks a level's leading enemy (a captain). Its death may be bound to MainEnemyKilled, which
// does nothing of its own, so a level can hang its own calls beside it.
#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace game {

class MainEnemy : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<MainEnemy>& t);

    void MainEnemyKilled();
};

}  // namespace game
