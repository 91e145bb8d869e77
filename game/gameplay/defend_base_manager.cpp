#include "game/gameplay/defend_base_manager.h"

namespace game {

void DefendBaseManager::Reflect(engine::TypeBuilder<DefendBaseManager>& t) {
    t.Field("enemiesKilledCounter", &DefendBaseManager::enemiesKilledCounter);
}

void DefendBaseManager::Awake() {
    instance = this;
}

}  // namespace game
