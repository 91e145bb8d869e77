// A developer read-out of the frame time and rate across the top of the screen, smoothed so it
// can be read while it changes.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace game {

class FPSDisplay : public engine::Component {
  public:
    // Smoothed real seconds per frame.
    float deltaTime = 0;

    static void Reflect(engine::TypeBuilder<FPSDisplay>& t);

    void Start() override;
    void Update() override;
    void OnGUI() override;

    // "20.0 ms (50 fps)".
    std::string Text() const;
};

}  // namespace game
