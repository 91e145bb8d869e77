// A view into the scene for the frontend to draw: perspective settings only.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace engine {

class World;

class Camera : public Component {
  public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool isMain = false;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    static void Reflect(TypeBuilder<Camera>& t);

    // The enabled camera on an active object that is marked isMain, else the first tagged
    // "MainCamera"; nullptr when there is none.
    static Camera* Main(World& world);
};

}  // namespace engine
