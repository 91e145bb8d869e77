/*
 * Samples Perlin noise at a moving point whose random start keeps separate instances from running
 * in step.
 */
#include "game/gameplay/noise.h"

#include "engine/core/random.h"
#include "engine/core/world.h"

namespace game {

Noise::Noise(engine::World& world, float speed) : speed(speed), world_(&world) {
    engine::Random& random = world.GetRandom();
    seed.x = random.Value();
    seed.y = random.Value();
}

float Noise::Update() {
    seed += glm::vec2(1, 1) * speed * world_->GetTime().deltaTime;
    // Stretches the sample around zero: 0.75 becomes 0.5.
    return 2 * engine::Random::PerlinNoise(seed.x, seed.y) - 1;
}

}  // namespace game
