// The water surface's wave-displacement switch as the scenes name it; the water draws its waves
// without it, so it adds nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace game {

class GerstnerDisplace : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<GerstnerDisplace>&) {}
};

}  // namespace game
