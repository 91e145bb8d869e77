// A developer aid: the G key saves a screenshot at three times the window's size, for store
// pictures sharper than the screen.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace game {

class Screenshot : public engine::Component {
  public:
    // The file written, in the data directory when relative.
    std::string captureName = "Gun";

    static void Reflect(engine::TypeBuilder<Screenshot>& t);

    void Update() override;
};

}  // namespace game
