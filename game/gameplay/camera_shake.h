// A restless hand-held camera: each frame the object sits at its start position plus a slow wide
// sway and a quick small tremor, each drawn from its own pair of noise generators.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"
#include "game/gameplay/noise.h"

namespace engine {
class Transform;
}

namespace game {

class CameraShake : public engine::Component {
  public:
    engine::Transform* myTransform = nullptr;
    glm::vec3 initPos{0, 0, 0};
    float bigRadius = 3;
    float bigSpeed = 0.5f;
    float smallRadius = 0.5f;
    float smallSpeed = 2;
    std::optional<Noise> noiseBigX;
    std::optional<Noise> noiseBigY;
    std::optional<Noise> noiseSmallX;
    std::optional<Noise> noiseSmallY;

    static void Reflect(engine::TypeBuilder<CameraShake>& t);

    void Start() override;
    void Update() override;
};

}  // namespace game
