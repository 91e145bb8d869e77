// A relay from trigger and lifecycle moments to scene-bound event lists, so a level author can
// hang any call on an object starting, switching on or off, or on a tagged collider coming in
// or going out. Tags compare exactly: an empty tag matches only colliders whose tag is empty.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/reflection/event_list.h"
#include "engine/reflection/type_builder.h"

namespace game {

class EventController : public engine::Component {
  public:
    std::string EnterTag;
    engine::EventList useTriggerEnterEvent;
    std::string ExitTag;
    engine::EventList useTriggerExitEvent;
    engine::EventList useStartEvent;
    engine::EventList useEnableEvent;
    engine::EventList useDisableEvent;

    static void Reflect(engine::TypeBuilder<EventController>& t);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
