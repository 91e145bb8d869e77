// One hit zone of a wave enemy (head, body, legs): a trigger collider on the HitZone layer that
// passes its zone code to the enemy's DamageManager whenever it is struck. Arrows reach it only
// in the wave modes. The zombie rush is fought hand to hand, so a melee blow from the player's
// side strikes it too: that is the zone's binding to the fight's other hit events, and it is
// why the zone answers the controller's hit interface rather than the arrow alone.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "kits/controller/hit_receiver.h"

namespace game {

class DamageManager;

class HitBody : public engine::Component, public kits::HitReceiver {
  public:
    // Scene data carries it; the damage table decides every blow.
    float DamageMult = 1;
    // The enemy's damage; when empty at start, the nearest one up the zone's parents.
    engine::Ref<DamageManager> damageManage;
    // The zone code handed to ApplyDamage: 0, 1, or 2 for the legs.
    int suffix = 0;

    static void Reflect(engine::TypeBuilder<HitBody>& t);

    void Start() override;

    void OnHit();
    void ReceiveHit(const kits::HitInfo& hit) override;

  private:
    void FindDamageManager();
    bool missingLogged_ = false;
};

}  // namespace game
