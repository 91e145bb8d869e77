#include "frontend/shadow_frustum.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace frontend {

ShadowFrustum FitShadowFrustum(const ShadowView& view, glm::vec3 sunDirection, int mapSize,
                               float casterReach) {
    const glm::vec3 position{view.cameraToWorld[3]};
    const glm::vec3 right = glm::normalize(glm::vec3(view.cameraToWorld[0]));
    const glm::vec3 up = glm::normalize(glm::vec3(view.cameraToWorld[1]));
    const glm::vec3 forward = glm::normalize(glm::vec3(view.cameraToWorld[2]));
    const float nearPlane = std::max(view.nearPlane, 0.001f);
    const float farPlane = std::max(view.distance, nearPlane + 0.01f);
    const float tanHalf = std::tan(view.verticalFov * 0.5f);

    std::array<glm::vec3, 8> corners;
    glm::vec3 centre{0};
    for (int i = 0; i < 8; ++i) {
        const float d = i < 4 ? nearPlane : farPlane;
        const float h = d * tanHalf;
        const float w = h * view.aspect;
        corners[i] = position + forward * d + right * ((i & 1) ? w : -w) + up * ((i & 2) ? h : -h);
        centre += corners[i] / 8.0f;
    }
    float radius = 0;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::distance(c, centre));
    // Rounded up to a coarse step: the sphere of a rigid slice is the same at every turn of the
    // camera, but float noise in its radius would rescale the map by a hair each frame.
    radius = std::ceil(radius * 4.0f) / 4.0f;

    const glm::vec3 sun = glm::normalize(sunDirection);
    const glm::vec3 worldUp = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 lightRotation = glm::lookAt(glm::vec3(0), sun, worldUp);

    ShadowFrustum out;
    out.radius = radius;
    out.texelSize = 2 * radius / static_cast<float>(std::max(mapSize, 1));
    glm::vec3 lightCentre{lightRotation * glm::vec4(centre, 1)};
    lightCentre.x = std::floor(lightCentre.x / out.texelSize) * out.texelSize;
    lightCentre.y = std::floor(lightCentre.y / out.texelSize) * out.texelSize;
    out.centre = glm::vec3(glm::inverse(lightRotation) * glm::vec4(lightCentre, 1));
    // Light space looks down -z: what lies nearer the sun has the larger z.
    const float nearDepth = -lightCentre.z - radius - std::max(casterReach, 0.0f);
    const float farDepth = -lightCentre.z + radius;
    const glm::mat4 projection =
        glm::ortho(lightCentre.x - radius, lightCentre.x + radius, lightCentre.y - radius,
                   lightCentre.y + radius, nearDepth, farDepth);
    out.viewProjection = projection * lightRotation;
    return out;
}

}  // namespace frontend
