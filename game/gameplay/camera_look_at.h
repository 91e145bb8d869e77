// Keeps a camera turned toward an object, after everything else has moved this frame, so the
// view never lags a frame behind what it watches.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"

namespace game {

class CameraLookAt : public engine::Component {
  public:
    engine::Ref<engine::Object> obj;

    static void Reflect(engine::TypeBuilder<CameraLookAt>& t);

    void LateUpdate() override;
};

}  // namespace game
