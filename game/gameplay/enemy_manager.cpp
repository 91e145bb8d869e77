/*
 * Keeps the lists of live enemies and companions and decides from each death whether the level is
 * won, lost or goes on. Enemies are added through AddEnemy and leave in EnemyKilled, which then
 * compares the remaining count with the watched number or with zero. Companion and player deaths
 * do not touch the lists; they only have the HUD mark the loss.
 */
#include "game/gameplay/enemy_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/hud_menu_manager.h"
#include "game/gameplay/level_outcome.h"

namespace game {

namespace {

// The end screen follows the last kill by this many seconds of game time.
constexpr float kWinDelay = 3;

}  // namespace

void EnemyManager::Reflect(engine::TypeBuilder<EnemyManager>& t) {
    t.Field("currentEnemies", &EnemyManager::currentEnemies);
    t.Field("currentCompanion", &EnemyManager::currentCompanion);
    t.Field("Waves", &EnemyManager::Waves);
    t.Field("checkPoints", &EnemyManager::checkPoints);
    t.Field("CheckZeroEnemies", &EnemyManager::CheckZeroEnemies);
    t.Field("useEvent", &EnemyManager::useEvent);
    t.Field("enemiesLeft", &EnemyManager::enemiesLeft);
    t.Field("afterEnemyDead", &EnemyManager::afterEnemyDead);
    t.Method("AddEnemy", &EnemyManager::AddEnemy);
    t.Method("AddCompanion", &EnemyManager::AddCompanion);
    t.Method("EnemyKilled", &EnemyManager::EnemyKilled);
    t.Method("CompanionKilled", &EnemyManager::CompanionKilled);
    t.Method("PlayerKilled", &EnemyManager::PlayerKilled);
    t.Method("levelCompleteForEnemyManager", &EnemyManager::levelCompleteForEnemyManager);
    t.Method("SetCheckPoints", &EnemyManager::SetCheckPoints);
    t.Method("OnZeroEnemies", &EnemyManager::OnZeroEnemies);
}

void EnemyManager::Awake() {
    instance = this;
}

// Duplicates are not filtered and EnemyKilled erases one entry per call, so an enemy added twice
// would still be counted as present after its death.
void EnemyManager::AddEnemy(engine::Ref<engine::Object> enemy) {
    currentEnemies.push_back(std::move(enemy));
}

void EnemyManager::AddCompanion(engine::Ref<engine::Object> companion) {
    currentCompanion.push_back(std::move(companion));
}

void EnemyManager::EnemyKilled(engine::Object* enemy) {
    auto registered = std::find_if(currentEnemies.begin(), currentEnemies.end(),
                                   [enemy](const ObjectRef& each) { return each.Get() == enemy; });
    // Without the null test, a null enemy could match an empty ref in the list and be counted as a
    // kill.
    if (enemy && registered != currentEnemies.end()) {
        currentEnemies.erase(registered);
        PlayerPrefsManager::SetTotalEnemyKilled(1);
    }
    engine::LogInfo("CheckZeroEnemies: {}", CheckZeroEnemies);
    engine::LogInfo("enemiesLeft: {}", enemiesLeft);
    // The match must be exact: with five enemies and enemiesLeft at 2, the third kill raises the
    // event. The return skips the win and onEnemyDead, so with enemiesLeft at 0 an empty register
    // does not win the level here.
    if (CheckZeroEnemies && static_cast<int>(currentEnemies.size()) == enemiesLeft) {
        afterEnemyDead.Invoke();
        return;
    }
    if (!currentEnemies.empty()) return;
    // A death has already lost the level (the end screen is on its way): the last enemy falling
    // to a companion or a stray arrow afterwards must not turn the loss into a win.
    const bool alreadyLost = Constants::isGameOver && !Constants::isPlayerWin;
    if (!checkPoints && !alreadyLost) EndStoryLevel(*this, true, kWinDelay);
    // Raised even when the level is won by checkpoints or already lost; those cases only hold back
    // the win.
    onEnemyDead.Raise();
}

void EnemyManager::CompanionKilled(engine::Object* /*companion*/) {
    MarkLevelLost();
}

void EnemyManager::PlayerKilled() {
    MarkLevelLost();
}

void EnemyManager::levelCompleteForEnemyManager() {
    EndStoryLevel(*this, true, kWinDelay);
}

void EnemyManager::SetCheckPoints(bool check) {
    checkPoints = check;
}

// Only switches the watch on or off. The count is not looked at until the next EnemyKilled call.
void EnemyManager::OnZeroEnemies(bool check) {
    CheckZeroEnemies = check;
}

// Compares object identity, so a companion counts only if that same object was put on the list.
bool EnemyManager::IsRegisteredCompanion(const engine::Object& companion) const {
    return std::any_of(currentCompanion.begin(), currentCompanion.end(),
                       [&](const ObjectRef& each) { return each.Get() == &companion; });
}

void EnemyManager::MarkLevelLost() {
    if (HudMenuManager* hud = HudMenuManager::instance.Get()) {
        hud->LevelFail();
    } else {
        engine::LogError("{}: no HudMenuManager in the scene to mark the level lost", Describe());
    }
}

}  // namespace game
