/*
 * Passes a death on according to the reflected fallen value. An enemy's death only goes to the
 * register, while a lost companion or player first has the level marked as failed and then asks
 * the HUD for the end screen. The managers are looked up at each report and nothing is remembered,
 * so a repeated ReportDeath runs its whole branch again.
 */
#include "game/gameplay/death_reporter.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/gameplay/enemy_manager.h"
#include "game/gameplay/hud_menu_manager.h"

namespace game {

void DeathReporter::Reflect(engine::TypeBuilder<DeathReporter>& t) {
    t.Field("fallen", &DeathReporter::fallen);
    t.Field("gameOverDelay", &DeathReporter::gameOverDelay);
    t.Method("ReportDeath", &DeathReporter::ReportDeath);
}

void DeathReporter::ReportDeath() {
    switch (fallen) {
        case Fallen::Enemy:
            ReportEnemy();
            break;
        case Fallen::Companion:
            ReportCompanion();
            break;
        case Fallen::Player:
            ReportPlayer();
            break;
    }
}

void DeathReporter::ReportEnemy() {
    if (EnemyManager* enemies = EnemyManager::instance.Get()) {
        enemies->EnemyKilled(&GetGameObject());
    } else {
        engine::LogWarning("{}: no EnemyManager in the scene; the death is not counted",
                           Describe());
    }
}

void DeathReporter::ReportCompanion() {
    // Only a companion the level counts on loses it: the arena's and the other modes' companions
    // fall without ending anything.
    EnemyManager* enemies = EnemyManager::instance.Get();
    // With no EnemyManager nobody can be registered, so the companion's death passes silently,
    // without a warning.
    if (!enemies || !enemies->IsRegisteredCompanion(GetGameObject())) return;
    enemies->CompanionKilled(&GetGameObject());
    OpenEndScreen();
}

void DeathReporter::ReportPlayer() {
    // PlayerKilled marks the loss through the HUD itself, so LevelFail is called directly only
    // when there is no manager to do it.
    if (EnemyManager* enemies = EnemyManager::instance.Get()) {
        enemies->PlayerKilled();
    } else if (HudMenuManager* hud = HudMenuManager::instance.Get()) {
        // A level without a register still ends when the player falls.
        hud->LevelFail();
    }
    OpenEndScreen();
}

void DeathReporter::OpenEndScreen() {
    if (HudMenuManager* hud = HudMenuManager::instance.Get()) {
        hud->GameOver(gameOverDelay);
    } else {
        engine::LogWarning("{}: no HudMenuManager in the scene to open the end screen", Describe());
    }
}

}  // namespace game
