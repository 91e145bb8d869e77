#include "game/gameplay/enemy_manager.h"

#include <utility>

namespace game {

void EnemyManager::Reflect(engine::TypeBuilder<EnemyManager>& t) {
    t.Field("currentEnemies", &EnemyManager::currentEnemies);
    t.Field("companions", &EnemyManager::companions);
    t.Method("AddEnemy", &EnemyManager::AddEnemy);
    t.Method("AddCompanion", &EnemyManager::AddCompanion);
}

void EnemyManager::Awake() {
    instance = this;
}

void EnemyManager::AddEnemy(engine::Ref<engine::Object> enemy) {
    currentEnemies.push_back(std::move(enemy));
}

void EnemyManager::AddCompanion(engine::Ref<engine::Object> companion) {
    companions.push_back(std::move(companion));
}

}  // namespace game
