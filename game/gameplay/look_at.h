// Turns its object toward another each frame while looking is switched on; scene events switch
// it and pick what to look at.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"

namespace game {

class LookAt : public engine::Component {
  public:
    engine::Ref<engine::Object> lookObject;
    bool startLooking = true;

    static void Reflect(engine::TypeBuilder<LookAt>& t);

    void Update() override;

    void SetLookObject(engine::Object* obj);
    void StartLook();
    void StoptLook();
};

}  // namespace game
