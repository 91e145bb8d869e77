/*
 * Turns an angle that advances with game time into a camera position on a circle around `center`;
 * Place does the geometry for both Start and LateUpdate.
 */
#include "game/gameplay/spectator_orbit.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace game {

void SpectatorOrbit::Reflect(engine::TypeBuilder<SpectatorOrbit>& t) {
    t.Field("center", &SpectatorOrbit::center);
    t.Field("radius", &SpectatorOrbit::radius);
    t.Field("height", &SpectatorOrbit::height);
    t.Field("lookHeight", &SpectatorOrbit::lookHeight);
    t.Field("degreesPerSecond", &SpectatorOrbit::degreesPerSecond);
    t.Field("angle", &SpectatorOrbit::angle);
}

void SpectatorOrbit::Start() {
    if (!center.Get()) {
        engine::LogWarning("{}: no center to circle; the camera stays where it is", Describe());
        SetEnabled(false);
        return;
    }
    Place();
}

void SpectatorOrbit::LateUpdate() {
    // The centre can disappear after Start; the camera then holds its last position.
    if (!center.Get()) return;
    // Wrapped so that the float does not lose precision as it grows: 358 plus 5 becomes 3.
    angle = std::fmod(angle + degreesPerSecond * GetWorld().GetTime().deltaTime, 360.0f);
    Place();
}

void SpectatorOrbit::Place() {
    const glm::vec3 middle = center->GetTransform().GetPosition();
    const float radians = glm::radians(angle);
    // At angle 0 the offset is (0, height, -radius); at 90 it is (-radius, height, 0).
    const glm::vec3 offset{-std::sin(radians) * radius, height, -std::cos(radians) * radius};
    engine::Transform& transform = GetTransform();
    transform.SetPosition(middle + offset);
    transform.LookAt(middle + glm::vec3(0, lookHeight, 0));
}

}  // namespace game
