#include "game/gameplay/enemy_manager.h"

#include <utility>

namespace game {

void EnemyManager::Reflect(engine::TypeBuilder<EnemyManager>& t) {
    t.Field("currentEnemies", &EnemyManager::currentEnemies);
    t.Method("AddEnemy", &EnemyManager::AddEnemy);
}

void EnemyManager::Awake() {
    instance = this;
}

void EnemyManager::AddEnemy(engine::Ref<engine::Object> enemy) {
    currentEnemies.push_back(std::move(enemy));
}

}  // namespace game
