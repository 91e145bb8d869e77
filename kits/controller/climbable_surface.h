// Marks a solid collider as a face a character may climb (a rock wall, a palisade, a ladder).
// A character walking into it starts to climb; at its top edge it pulls itself over.
#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace kits {

class ClimbableSurface : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<ClimbableSurface>&) {}
};

}  // namespace kits
