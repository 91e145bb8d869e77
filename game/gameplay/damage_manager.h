// A wave enemy's health and death: the hit zones report blows by zone code, the damage table
// turns them into lost health (a blow to the legs of a normal enemy sets it crawling), and at
// zero the enemy dies by animation or by swapping in a ragdoll, buys the player time on the
// level clock and reports the kill to the wave manager.
#pragma once

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/prefab.h"
#include "engine/ui/slider.h"
#include "kits/waypoints/waypoint_mover.h"

namespace game {

enum class DeathType { Animation = 0, Ragdoll = 1 };

// The wave enemy kinds; each has its own template list on the wave manager.
enum class DefendBaseEnemyType { SimpleEnemy = 0, RunningEnemy = 1, GaintEnemy = 2 };

class DamageManager : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    int currentHealth = 100;
    int maxHealth = 100;
    // The floating health bar, hidden at death.
    ObjectRef healthCanvas;
    // The rear bar: full from the start, never lowered.
    engine::Ref<engine::Slider> subHealthSlider;
    // The bar that follows currentHealth.
    engine::Ref<engine::Slider> healthSlider;
    // Scene data carries it; the damage table does not read it.
    int initialHitPoints = 0;
    // The enemy's own mover: stopped at death, set crawling by a leg hit.
    engine::Ref<kits::WaypointMover> mavMove;
    DeathType deathType = DeathType::Animation;
    DefendBaseEnemyType enemyType = DefendBaseEnemyType::SimpleEnemy;
    // Seconds added to the level clock when this enemy dies.
    int increaseInTime = 3;
    engine::Ref<engine::Animator> _animator;
    // The ragdoll swapped in by a Ragdoll death.
    engine::AssetRef<engine::Prefab> deadbody;
    // Seconds the dead enemy (and its ragdoll) stays before it is removed.
    int deadBodyLifeTime = 2;
    // Set by the first death, so later blows only make the hit sound.
    bool deadAnimation = false;

    static void Reflect(engine::TypeBuilder<DamageManager>& t);

    void Start() override;

    // A blow to the zone with code `suffix` (0, 1; 2 is the legs).
    void ApplyDamage(int suffix);
    void Dead();
    // Poses `dst` (a ragdoll) like `src` joint by joint, matching children by name; an "FX"
    // child of `src` moves under `dst` so its effects stay with the body.
    void CopyTransformsRecurse(engine::Object& src, engine::Object& dst);
};

}  // namespace game
