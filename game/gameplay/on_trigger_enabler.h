// A plain enable/disable trigger for level authors. In the last story level it also takes the
// entering player out of the scene (the finale hands over to its own scene content).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"

namespace game {

class OnTriggerEnabler : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Object>> enableObj;
    std::vector<engine::Ref<engine::Object>> disbaleObj;

    static void Reflect(engine::TypeBuilder<OnTriggerEnabler>& t);

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
