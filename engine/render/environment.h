// The look of a scene's air: the sky's colours, the ambient light the sky and the ground give,
// and the distance fog. A scene may carry one (the first enabled one counts); without one the
// frontend uses these defaults, a clear midday sky. Colours are as shown on screen.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace engine {

class World;

class Environment : public Component {
  public:
    Color skyZenithColor{0.27f, 0.47f, 0.78f, 1};
    // Also the fog's colour, so far hills melt into the sky.
    Color skyHorizonColor{0.74f, 0.81f, 0.88f, 1};
    // Below the horizon, and the ambient light that faces down receive.
    Color groundColor{0.40f, 0.36f, 0.30f, 1};
    // Scales the hemisphere light (sky above, ground below) every surface receives.
    float ambientIntensity = 1;
    // Brightness of the halo around the sun, in the sky and in the fog toward it.
    float sunGlow = 1;
    bool fogEnabled = true;
    // Where fog begins, as a fraction of the main camera's far clip plane; it is full at the
    // far plane, so nothing pops out of view.
    float fogStart = 0.3f;

    static void Reflect(TypeBuilder<Environment>& t);

    // The first enabled Environment on an active object; nullptr when the scene has none.
    static const Environment* Find(World& world);
};

}  // namespace engine
