// A smooth wandering value in [-1, 1]: 2D Perlin noise read along a diagonal that advances with
// frame time, so successive values drift instead of jumping. Camera shakes are made of these.
#pragma once

#include <glm/vec2.hpp>

namespace engine {
class World;
}

namespace game {

class Noise {
  public:
    // Starts at a random point of the noise field; `speed` is how fast it travels through it.
    Noise(engine::World& world, float speed);

    // Steps by this frame's time and returns the next value.
    float Update();

    glm::vec2 seed{0, 0};
    float speed = 0;

  private:
    engine::World* world_;
};

}  // namespace game
