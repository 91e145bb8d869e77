// A light for the frontend's shading.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
  public:
    LightType type = LightType::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;      // point and spot lights, metres
    float spotAngle = 30;  // spot lights, full cone in degrees

    static void Reflect(TypeBuilder<Light>& t) {
        t.Field("type", &Light::type);
        // Scene files use "type" for the component's own type name, so they set this one instead.
        t.Field("lightType", &Light::type);
        t.Field("color", &Light::color);
        t.Field("intensity", &Light::intensity);
        t.Field("range", &Light::range);
        t.Field("spotAngle", &Light::spotAngle);
    }
};

}  // namespace engine
