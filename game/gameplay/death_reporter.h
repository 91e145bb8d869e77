// Tells the level that the character it sits on has died. A template cannot point at the
// scene's register, so the character's Health.onDead list calls ReportDeath on this component,
// and it finds the level's EnemyManager and HUD through their instances: an enemy's death goes
// to EnemyKilled; a registered companion's to CompanionKilled and the player's to PlayerKilled,
// and those two also open the end screen `gameOverDelay` seconds later, so the fall is seen.
#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace game {

class DeathReporter : public engine::Component {
  public:
    enum class Fallen { Enemy = 0, Companion = 1, Player = 2 };

    Fallen fallen = Fallen::Enemy;
    // Game seconds from a death that loses the level to the end screen.
    float gameOverDelay = 2;

    static void Reflect(engine::TypeBuilder<DeathReporter>& t);

    void ReportDeath();

  private:
    void ReportEnemy();
    void ReportCompanion();
    void ReportPlayer();
    void OpenEndScreen();
};

}  // namespace game
