// A fighter's breath: sprinting, jumping and attacking spend it, and it comes back on its own
// after a short rest. Whatever spends asks first, so an exhausted fighter simply cannot.
#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace kits {

class Stamina : public engine::Component {
  public:
    float maxStamina = 100;
    // Starts full (a value set before the first Start is kept when it is within 0..max).
    float currentStamina = -1;
    // Points per second, once `regenerationDelay` seconds have passed since the last spending.
    float regenerationRate = 25;
    float regenerationDelay = 0.8f;

    static void Reflect(engine::TypeBuilder<Stamina>& t);

    float GetCurrentStamina() const { return currentStamina; }
    // Spends `amount` when that much is left and says so; otherwise spends nothing.
    bool TrySpend(float amount);
    void Refill();

  protected:
    void Start() override;
    void Update() override;

  private:
    double lastSpendTime_ = -1e9;
};

}  // namespace kits
