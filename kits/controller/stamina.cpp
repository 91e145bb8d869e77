/*
 * Keeps a pool that successful spending lowers and the frame update raises again, up to the
 * maximum, once the time since the last spend reaches the delay.
 */
#include "kits/controller/stamina.h"

#include <algorithm>

#include "engine/core/world.h"

namespace kits {

void Stamina::Reflect(engine::TypeBuilder<Stamina>& t) {
    t.Field("maxStamina", &Stamina::maxStamina);
    t.Field("currentStamina", &Stamina::currentStamina);
    t.Field("regenerationRate", &Stamina::regenerationRate);
    t.Field("regenerationDelay", &Stamina::regenerationDelay);
    t.Method("TrySpend", &Stamina::TrySpend);
    t.Method("Refill", &Stamina::Refill);
}

void Stamina::Start() {
    // The default of -1 lies outside the range, so it becomes maxStamina here.
    if (currentStamina < 0 || currentStamina > maxStamina) currentStamina = maxStamina;
}

bool Stamina::TrySpend(float amount) {
    // A refused request leaves lastSpendTime_ alone, so asking in vain does not hold up recovery.
    if (amount < 0 || currentStamina < amount) return false;
    currentStamina -= amount;
    lastSpendTime_ = GetWorld().GetTime().time;
    return true;
}

void Stamina::Refill() {
    currentStamina = maxStamina;
}

void Stamina::Update() {
    const auto& time = GetWorld().GetTime();
    if (currentStamina >= maxStamina || time.time - lastSpendTime_ < regenerationDelay) return;
    currentStamina = std::min(maxStamina, currentStamina + regenerationRate * time.deltaTime);
}

}  // namespace kits
