/*
 * Runs a target-shooting level: the handler's child objects are the targets still standing, and
 * the level is won when none is left. Start collects them, RemoveProp turns a hit one green and
 * drops it from the list, and CheckForTask ends the level once the list is empty. Start must run
 * before the first hit, or the list lacks the children.
 */
#include "game/player/training_level_handler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/level_outcome.h"

namespace game {

namespace {

// The part of a target that shows it was hit.
constexpr size_t kHitMaterial = 1;
constexpr engine::Color kHitColor{0, 1, 0, 1};

void MarkHit(engine::Object& target) {
    auto* renderer = target.GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) renderer = target.GetComponentInChildren<engine::MeshRenderer>();
    // The index must be below the size: one material gives 1 <= 1 and is refused, two give 2 <= 1
    // and pass.
    if (renderer == nullptr || renderer->materials.size() <= kHitMaterial) {
        engine::LogError(
            "{}: TrainingLevelHandler: the target has no second material to turn green",
            target.GetPath());
        return;
    }
    renderer->materials[kHitMaterial].color = kHitColor;
}

}  // namespace

void TrainingLevelHandler::Reflect(engine::TypeBuilder<TrainingLevelHandler>& t) {
    t.Field("thisObject", &TrainingLevelHandler::thisObject);
    t.Field("currenteProps", &TrainingLevelHandler::currenteProps);
    t.Field("winDelay", &TrainingLevelHandler::winDelay);
    t.Method("RemoveProp", &TrainingLevelHandler::RemoveProp);
    t.Method("CheckForTask", &TrainingLevelHandler::CheckForTask);
}

void TrainingLevelHandler::Start() {
    thisObject = &GetGameObject();
    // Takes direct children only and appends them to whatever the reflected list already holds.
    for (int i = 0; i < GetGameObject().GetChildCount(); ++i) {
        currenteProps.push_back(&GetGameObject().GetChild(i));
    }
}

void TrainingLevelHandler::RemoveProp(engine::Object* enemy) {
    auto standing = std::find_if(currenteProps.begin(), currenteProps.end(),
                                 [enemy](const ObjectRef& prop) { return prop.Get() == enemy; });
    // A null or already removed target changes nothing, so a second hit is not counted twice. A
    // target that cannot be coloured is still removed.
    if (enemy != nullptr && standing != currenteProps.end()) {
        MarkHit(*enemy);
        currenteProps.erase(standing);
    }
    CheckForTask();
}

void TrainingLevelHandler::CheckForTask() {
    if (currenteProps.empty()) EndStoryLevel(*this, true, winDelay);
}

}  // namespace game
