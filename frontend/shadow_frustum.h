// Where the sun's shadow map looks: an orthographic box along the sun around the part of the
// camera's view that receives shadows (near plane to the shadow distance). The box is sized by
// the sphere around that slice of the view, so turning the camera never resizes it, and it moves
// in whole shadow-map texels, so walking never makes shadow edges crawl.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace frontend {

struct ShadowView {
    glm::mat4 cameraToWorld{1};  // rotation and position (the engine's camera looks down +z)
    float verticalFov = 1;       // radians
    float aspect = 1;            // width over height
    float nearPlane = 0.3f;
    float distance = 60;  // metres of the view that receive shadows
};

struct ShadowFrustum {
    glm::mat4 viewProjection{1};  // world to the shadow map's clip space
    glm::vec3 centre{0};          // of the sphere around the view slice (already snapped)
    float radius = 0;             // of that sphere, metres
    float texelSize = 0;          // metres per shadow-map texel
};

// `sunDirection`: the way the light travels. `casterReach`: metres behind the view slice,
// toward the sun, whose objects still cast into it (hills and towers out of view).
ShadowFrustum FitShadowFrustum(const ShadowView& view, glm::vec3 sunDirection, int mapSize,
                               float casterReach);

}  // namespace frontend
