/*
 * Turns an arrow strike into a downed target: ReceiveHit filters by hit source and mode, then
 * OnPropHit reports to the range and shows the mark. OnPropHit is also reflected by name, and a
 * call arriving that way skips both filters.
 */
#include "game/player/training_prop.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/core/player_prefs_manager.h"
#include "game/player/training_level_handler.h"

namespace game {

namespace {

// Only the first story mode has a target range.
constexpr int kRangeMode = 1;

}  // namespace

void TrainingProp::Reflect(engine::TypeBuilder<TrainingProp>& t) {
    t.Field("trainingPropType", &TrainingProp::trainingPropType);
    t.Field("trainingLevelHandler", &TrainingProp::trainingLevelHandler);
    t.Field("hitMark", &TrainingProp::hitMark);
    t.Method("OnPropHit", &TrainingProp::OnPropHit);
}

void TrainingProp::Start() {
    // A range set in the scene wins; the parent search fills only an empty reference.
    if (!trainingLevelHandler) trainingLevelHandler = GetComponentInParent<TrainingLevelHandler>();
}

void TrainingProp::ReceiveHit(const kits::HitInfo& hit) {
    if (hit.source != kits::HitSource::Arrow || PlayerPrefsManager::GetMode() != kRangeMode) return;
    engine::LogInfo("OnHit: PlayerPrefsManager.GetMode() == 1");
    OnPropHit();
}

void TrainingProp::OnPropHit() {
    if (trainingPropType != TrainingPropType::Target) return;
    trainingLevelHandler->RemoveProp(&GetGameObject());
    // The mark is optional: a target without one has still been reported to the range above.
    if (engine::Object* mark = hitMark.Get()) mark->SetActive(true);
}

}  // namespace game
