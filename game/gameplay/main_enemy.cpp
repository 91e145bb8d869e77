/*
 * Registers a method with an empty body, so events can name it.
 */
#include "game/gameplay/main_enemy.h"

namespace game {

void MainEnemy::Reflect(engine::TypeBuilder<MainEnemy>& t) {
    t.Method("MainEnemyKilled", &MainEnemy::MainEnemyKilled);
}

void MainEnemy::MainEnemyKilled() {}

}  // namespace game
