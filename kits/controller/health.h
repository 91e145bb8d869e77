// A fighter's life: a whole-number maximum, a current value whose every change is announced,
// optional regeneration, and death. It is the HitReceiver of a character, so swings and arrows
// that strike the character's body land here.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/reflection/event_list.h"
#include "engine/reflection/type_builder.h"
#include "kits/controller/hit_receiver.h"
#include "kits/controller/team.h"

namespace kits {

class Health : public engine::Component, public HitReceiver {
  public:
    int maxHealth = 100;
    // Starts at maxHealth (any value set before the first Start is kept when positive).
    float currentHealth = -1;
    Team team = Team::Enemy;
    // Regeneration: health per second, after `regenerationDelay` seconds without a hit.
    bool regenerate = false;
    float regenerationRate = 5;
    float regenerationDelay = 3;
    // Raised once, when health first reaches zero. Scenes bind their death handling here.
    engine::EventList onDead;
    // Raised after every hit that did damage and did not kill.
    engine::EventList onDamaged;

    // Code listeners: every change of current health (new value), every hit that landed.
    std::function<void(float)> onHealthChanged;
    std::function<void(const HitInfo&)> onHit;

    static void Reflect(engine::TypeBuilder<Health>& t);

    float GetCurrentHealth() const { return currentHealth; }
    // The one setter: clamps to 0..maxHealth, announces the change, and dies at zero.
    void SetCurrentHealth(float value);
    void HealMaxHealth() { SetCurrentHealth(static_cast<float>(maxHealth)); }
    bool IsDead() const { return dead_; }
    // Takes `damage` as if from nowhere (traps, scripts, tests).
    void TakeDamage(float damage);
    // Hits from one's own side are ignored; the dead take no more hits.
    void ReceiveHit(const HitInfo& hit) override;
    // Brings a dead fighter back at full health (respawn, tests).
    void Revive();
    // Seconds since the last hit that did damage.
    float TimeSinceHit() const;
    // Replays compare health (to a hundredth of a point) and whether the fighter is dead.
    void HashState(engine::StateHasher& hasher) const override;

  protected:
    void Start() override;
    void Update() override;

  private:
    bool dead_ = false;
    double lastHitTime_ = -1e9;
};

}  // namespace kits
