/*
 * Publishes itself as the current level in Awake, then registers with the HUD in Start, which
 * opens the briefing. The briefing code later calls CutSceneCompleted.
 */
#include "game/gameplay/level_manager.h"

#include "game/gameplay/hud_menu_manager.h"

namespace game {

void LevelManager::Reflect(engine::TypeBuilder<LevelManager>& t) {
    t.Field("levelMode", &LevelManager::levelMode);
    t.Field("time", &LevelManager::time);
    t.Field("haveCutScene", &LevelManager::haveCutScene);
    t.Field("mustWatch", &LevelManager::mustWatch);
    t.Field("cutSceneSkipTime", &LevelManager::cutSceneSkipTime);
    t.Field("cutSceneObjects", &LevelManager::cutSceneObjects);
    t.Field("useMinimap", &LevelManager::useMinimap);
    t.Field("levelType", &LevelManager::levelType);
    t.Field("playerInsPos", &LevelManager::playerInsPos);
    t.Field("horseInsPositions", &LevelManager::horseInsPositions);
    t.Field("companionInsPosition", &LevelManager::companionInsPosition);
    t.Method("CutSceneCompleted", &LevelManager::CutSceneCompleted);
}

void LevelManager::Awake() {
    instance = this;
}

void LevelManager::Start() {
    // Done in Start, not Awake, because HudMenuManager sets its own instance in Awake.
    HudMenuManager::instance->SetCurrentLevel(this);
}

// Also called for levels without a cut scene, where an empty list makes it do nothing.
void LevelManager::CutSceneCompleted() {
    for (const ObjectRef& each : cutSceneObjects) each->SetActive(false);
}

}  // namespace game
