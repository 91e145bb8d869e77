// Swings and blocks of a fighter. Attack presses become the humanoid controller's light_attack and
// heavy_attack triggers (buffered until the animator can take them, so a quick second and third
// press still chain the combo); between a clip's hit_start and hit_end the held weapon's striking
// part is swept through the world and every foe it passes is struck once per swing. While the
// block is held, blows from the front lose most of their force, more with a shield than a weapon.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/physics/layers.h"
#include "engine/reflection/type_builder.h"
#include "engine/scene/asset_ref.h"
#include "kits/controller/hit_guard.h"
#include "kits/controller/intent_reader.h"
#include "kits/controller/team.h"
#include "kits/controller/weapon_data.h"

namespace engine {
class Animator;
class Collider;
class Object;
}  // namespace engine

namespace kits {

class Health;
class ItemManager;

class MeleeCombat : public engine::Component, public IntentReader, public HitGuard {
  public:
    // What a bare-handed fighter strikes with.
    engine::AssetRef<WeaponData> unarmed{"data/weapons/fists.json"};
    // Layers a swing can strike, and the layers on which it strikes trigger colliders too (hit
    // zones may be triggers; zone volumes of the level must not catch blades).
    int triggerMask = engine::LayerBit(engine::Layers::HitZone);
    int hitMask =
        engine::LayerBit(engine::Layers::Default) | engine::LayerBit(engine::Layers::Player) |
        engine::LayerBit(engine::Layers::Enemy) | engine::LayerBit(engine::Layers::HitZone) |
        engine::LayerBit(engine::Layers::Companion);
    // Seconds an attack press waits for the animator to be ready for it.
    float inputBufferTime = 0.6f;
    // How far through a light swing (0..1) the next press of the combo is taken; the humanoid
    // controller chains from 45 %.
    float comboPoint = 0.45f;
    // Animator freeze of attacker and victim when a blow lands, seconds of game time.
    float hitStopTime = 0.06f;
    // Movement while swinging and while blocking, as a share of the normal pace.
    float attackMoveScale = 0.3f;
    float blockMoveScale = 0.5f;
    // Width of the arc in front of the fighter a block covers, degrees.
    float blockArc = 140;
    // Strength of the camera shake of a heavy blow that lands.
    float heavyShake = 1;

    // Asked for each attack's cost; false refuses the attack. Unset, the fighter's Stamina pays
    // (when it has one; without, attacks cost nothing).
    std::function<bool(float cost)> spendStamina;

    static void Reflect(engine::TypeBuilder<MeleeCombat>& t);

    // Clip events (hit_start, hit_end) of the fighter's animator, wherever in the fighter's tree
    // it sits.
    void OnAnimationEvent(std::string_view name);

    bool IsAttacking() const { return attacking_; }
    bool IsBlocking() const { return blocking_; }
    bool IsHitWindowOpen() const { return windowOpen_; }
    // Swings whose hit window has opened since this component started.
    int SwingCount() const { return swings_; }
    // The weapon in use: the hand weapon, else the bare hands (nullptr when neither loads).
    const WeaponData* CurrentWeapon() const;

    void OnIntentStep(const ControlIntent& intent, BodyRequests& requests, float dt) override;
    GuardResult GuardHit(HitInfo& hit) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    enum class Press { None, Light, Heavy };
    struct Blade {
        glm::vec3 base{0.0f};
        glm::vec3 tip{0.0f};
    };

    engine::Animator* FindAnimator() const;
    // Listens to the fighter's animator (again, when the figure under it changed).
    void Listen();
    void StopListening();
    ItemManager* Items() const;
    Team OwnTeam() const;
    bool IsDead() const;
    bool CanSwing() const;
    void TryAttack(engine::Animator& animator, const std::string& state);
    bool Pay(float cost);
    void OpenWindow(const std::string& state);
    void CloseWindow();
    bool CurrentBlade(Blade& blade) const;
    void Sweep();
    void Strike(engine::Collider& struck, glm::vec3 point);

    Press buffered_ = Press::None;
    double bufferedAt_ = 0;
    // A trigger set and not yet taken by the animator, and the state it was set in.
    bool triggerPending_ = false;
    double triggerAt_ = 0;
    std::string triggerState_;
    bool attacking_ = false;
    bool blocking_ = false;
    std::string attackState_;
    float restPace_ = 1;

    bool windowOpen_ = false;
    bool windowHeavy_ = false;
    std::string windowState_;
    bool haveLastBlade_ = false;
    Blade lastBlade_;
    std::set<const engine::Object*> struckThisSwing_;
    int swings_ = 0;
    mutable ResolvedWeapon unarmedData_;
    engine::Ref<engine::Animator> heard_;
    uint64_t listenToken_ = 0;
};

}  // namespace kits
