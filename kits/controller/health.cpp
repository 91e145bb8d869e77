/*
 * Keeps a fighter's health and announces what happens to it. Hits enter through ReceiveHit, which
 * filters them, stamps the time and calls SetCurrentHealth; healing and the regeneration in Update
 * use the same setter, so clamping, onHealthChanged and death are handled in one place. Once dead_
 * is set the setter refuses changes until Revive clears it.
 */
#include "kits/controller/health.h"

#include <algorithm>

#include "engine/core/state_hasher.h"
#include "engine/core/world.h"

namespace kits {

void Health::Reflect(engine::TypeBuilder<Health>& t) {
    t.Field("maxHealth", &Health::maxHealth);
    t.Field("currentHealth", &Health::currentHealth);
    t.Field("team", &Health::team);
    t.Field("regenerate", &Health::regenerate);
    t.Field("regenerationRate", &Health::regenerationRate);
    t.Field("regenerationDelay", &Health::regenerationDelay);
    t.Field("onDead", &Health::onDead);
    t.Field("onDamaged", &Health::onDamaged);
    t.Method("HealMaxHealth", &Health::HealMaxHealth);
    t.Method("TakeDamage", &Health::TakeDamage);
    t.Method("Revive", &Health::Revive);
}

void Health::Start() {
    // The default of -1 becomes full health, 150 of 100 is cut to 100, and 40 stays.
    if (currentHealth <= 0 || currentHealth > static_cast<float>(maxHealth)) {
        currentHealth = static_cast<float>(maxHealth);
    }
}

void Health::SetCurrentHealth(float value) {
    if (dead_) return;
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    float clamped = std::clamp(value, 0.0f, static_cast<float>(std::max(maxHealth, 0)));
    bool changed = clamped != currentHealth;
    currentHealth = clamped;
    if (changed && onHealthChanged) onHealthChanged(currentHealth);
    if (currentHealth <= 0) {
        // Set before onDead runs, so a handler that hits or heals this fighter again returns
        // early.
        dead_ = true;
        onDead.Invoke();
    }
}

void Health::TakeDamage(float damage) {
    HitInfo hit;
    hit.damage = damage;
    hit.attackerTeam = team == Team::Player ? Team::Enemy : Team::Player;
    ReceiveHit(hit);
}

void Health::ReceiveHit(const HitInfo& hit) {
    if (dead_ || !AreFoes(hit.attackerTeam, team) || hit.damage <= 0) return;
    // Also restarts the wait before regeneration.
    lastHitTime_ = GetWorld().GetTime().time;
    if (onHit) onHit(hit);
    SetCurrentHealth(currentHealth - hit.damage);
    if (!dead_) onDamaged.Invoke();
}

void Health::Revive() {
    // Must come first, because SetCurrentHealth ignores the dead.
    dead_ = false;
    HealMaxHealth();
}

float Health::TimeSinceHit() const {
    return static_cast<float>(GetWorld().GetTime().time - lastHitTime_);
}

void Health::Update() {
    if (!regenerate || dead_ || currentHealth >= static_cast<float>(maxHealth)) return;
    if (TimeSinceHit() < regenerationDelay) return;
    SetCurrentHealth(currentHealth + regenerationRate * GetWorld().GetTime().deltaTime);
}

void Health::HashState(engine::StateHasher& hasher) const {
    hasher.AddRounded(currentHealth, 0.01);
    hasher.Add(dead_);
}

}  // namespace kits
