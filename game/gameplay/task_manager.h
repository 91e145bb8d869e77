// A chain trigger that also switches things on at set times after it is activated (a gate
// guard that appears a little after the gate is reached), and can take its own enabled objects
// away again when anything walks back out of it.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/physics/box_collider.h"
#include "engine/reflection/event_list.h"
#include "engine/reflection/type_builder.h"

namespace game {

class TaskManager : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;
    using BoxRef = engine::Ref<engine::BoxCollider>;

    std::vector<ObjectRef> enableObjs;
    std::vector<ObjectRef> disableObjs;
    float invokeEnableTime = 0;
    std::vector<ObjectRef> invokeEnableObjs;
    std::vector<BoxRef> invokeBoxCollider;
    float invokeDisableTime = 0;
    // Activated, not deactivated, by the second timed step: both steps switch things on.
    std::vector<ObjectRef> invokeDisableObjs;
    std::vector<BoxRef> invokeNonBoxCollider;
    bool exitInteraction = false;
    bool useEvent = false;
    engine::EventList Task;

    static void Reflect(engine::TypeBuilder<TaskManager>& t);

    // Both timed steps are scheduled on every enabling, so a trigger switched on twice runs
    // them twice.
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // Anything leaving counts here, not only the player.
    void OnTriggerExit(engine::Collider& other) override;

    void delayEnable();
    void delayDisable();
};

}  // namespace game
