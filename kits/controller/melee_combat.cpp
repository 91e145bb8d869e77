/*
 * Turns attack and block presses into animator triggers, and the resulting swings into hits. In
 * the fixed step OnIntentStep follows the animator's state, buffers a press and lets TryAttack pay
 * for it and fire the trigger. The clip's hit_start and hit_end events then open and close a hit
 * window, during which Sweep tests the path of the blade and passes what it touches to Strike. The
 * window belongs to one animator state and ends when that state does. GuardHit is the defending
 * side and relies on blocking_ as the last step left it.
 */
#include "kits/controller/melee_combat.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/sound_at.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "kits/controller/camera_shake.h"
#include "kits/controller/health.h"
#include "kits/controller/hit_stop.h"
#include "kits/controller/hit_surface.h"
#include "kits/controller/item_manager.h"
#include "kits/controller/socket_lookup.h"
#include "kits/controller/stamina.h"

namespace kits {

namespace {

constexpr const char* kHandSocket = "weapon_r";
// A trigger lives two frames; past this the animator has not taken it and never will.
constexpr double kTriggerTimeout = 0.1;
// Sub-steps of a sweep are at most this far apart at the tip (and at most kMaxSweepSteps).
constexpr float kSweepSpacing = 0.05f;
constexpr int kMaxSweepSteps = 16;

// The light attacks that another light press can continue. light_3 and light_2h are left out, so
// after them the next swing waits for a ready state.
bool IsLightChain(const std::string& state) {
    return state == "light_1" || state == "light_2";
}
bool IsHeavyState(const std::string& state) {
    return state == "heavy_1h" || state == "heavy_2h";
}
bool IsAttackState(const std::string& state) {
    return IsLightChain(state) || IsHeavyState(state) || state == "light_3" || state == "light_2h";
}
// States from which the controller starts a swing.
bool IsReadyState(const std::string& state) {
    return state == "locomotion" || state == "crouch" || state == "block";
}

// Walks up the parents from object; root counts as being under itself.
bool IsUnder(const engine::Object& object, const engine::Object& root) {
    for (const engine::Object* o = &object; o != nullptr; o = o->GetParent()) {
        if (o == &root) return true;
    }
    return false;
}

// What one swing strikes at most once: a character (its Health), else a figure (its Animator),
// else the nearest object that reacts to hits, else the struck object itself. A blade passing
// through several hit zones of one body is one blow.
const engine::Object& StrikeKey(const engine::Object& struck, const Health* health) {
    if (health != nullptr) return health->GetGameObject();
    if (const auto* animator = struck.GetComponentInParent<engine::Animator>()) {
        return animator->GetGameObject();
    }
    for (const engine::Object* o = &struck; o != nullptr; o = o->GetParent()) {
        for (const auto& component : o->Components()) {
            if (dynamic_cast<const HitReceiver*>(component.get()) != nullptr) return *o;
        }
    }
    return struck;
}

// Unit direction in the ground plane, or the zero vector when v has almost no horizontal part,
// which callers detect by its length.
glm::vec3 Flat(glm::vec3 v) {
    v.y = 0;
    float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0);
}

}  // namespace

void MeleeCombat::Reflect(engine::TypeBuilder<MeleeCombat>& t) {
    t.Field("unarmed", &MeleeCombat::unarmed);
    t.Field("hitMask", &MeleeCombat::hitMask);
    t.Field("triggerMask", &MeleeCombat::triggerMask);
    t.Field("inputBufferTime", &MeleeCombat::inputBufferTime);
    t.Field("comboPoint", &MeleeCombat::comboPoint);
    t.Field("hitStopTime", &MeleeCombat::hitStopTime);
    t.Field("attackMoveScale", &MeleeCombat::attackMoveScale);
    t.Field("blockMoveScale", &MeleeCombat::blockMoveScale);
    t.Field("blockArc", &MeleeCombat::blockArc);
    t.Field("heavyShake", &MeleeCombat::heavyShake);
}

void MeleeCombat::OnEnable() {
    Listen();
}

// The event handler captures this, so it has to be removed while the component is off. An open
// window is closed too, or it would still be open on re-enabling.
void MeleeCombat::OnDisable() {
    StopListening();
    if (windowOpen_) CloseWindow();
}

// Runs on enable and again in each intent step, so a figure whose animator appears later or is
// replaced is picked up. When the animator is unchanged and already heard, it returns at once and
// adds no second handler.
void MeleeCombat::Listen() {
    engine::Animator* animator = FindAnimator();
    if (animator == heard_.Get() && (animator == nullptr || listenToken_ != 0)) return;
    StopListening();
    if (animator == nullptr) return;
    heard_ = animator;
    listenToken_ = animator->onAnimationEvent.Add(
        [this](const engine::AnimationEvent& event) { OnAnimationEvent(event.name); });
}

void MeleeCombat::StopListening() {
    if (engine::Animator* animator = heard_.Get(); animator != nullptr && listenToken_ != 0) {
        animator->onAnimationEvent.Remove(listenToken_);
    }
    heard_ = nullptr;
    listenToken_ = 0;
}

engine::Animator* MeleeCombat::FindAnimator() const {
    return GetComponentInChildren<engine::Animator>();
}

ItemManager* MeleeCombat::Items() const {
    return GetComponent<ItemManager>();
}

Team MeleeCombat::OwnTeam() const {
    const Health* health = GetComponent<Health>();
    return health ? health->team : Team::Player;
}

bool MeleeCombat::IsDead() const {
    const Health* health = GetComponent<Health>();
    return health != nullptr && health->IsDead();
}

// The hand weapon's data if there is one, else the unarmed data; nullptr when neither is
// available.
const WeaponData* MeleeCombat::CurrentWeapon() const {
    if (const ItemManager* items = Items()) {
        if (const WeaponData* hand = items->HandWeapon()) return hand;
    }
    return unarmedData_.Get(GetWorld(), unarmed);
}

// A bow in use or a draw still running blocks melee. A true result also means CurrentWeapon gave
// data, which TryAttack relies on when it dereferences it.
bool MeleeCombat::CanSwing() const {
    if (IsDead()) return false;
    if (const ItemManager* items = Items()) {
        if (items->HasBow() || items->IsEquipping()) return false;
    }
    return CurrentWeapon() != nullptr;
}

// A set spendStamina hook takes precedence over the Stamina component. With neither present,
// attacks cost nothing.
bool MeleeCombat::Pay(float cost) {
    if (cost <= 0) return true;
    if (spendStamina) return spendStamina(cost);
    Stamina* stamina = GetComponent<Stamina>();
    return stamina == nullptr || stamina->TrySpend(cost);
}

void MeleeCombat::OnIntentStep(const ControlIntent& intent, BodyRequests& requests, float) {
    Listen();
    engine::Animator* animator = heard_.Get();
    if (animator == nullptr) return;
    const std::string state = animator->GetCurrentStateName();
    const double now = GetWorld().GetTime().time;

    bool nowAttacking = IsAttackState(state);
    // Also true when one attack state follows another, so each stage of a combo is paced again.
    if (nowAttacking && (!attacking_ || state != attackState_)) {
        // A new swing: pace it to the weapon.
        if (!attacking_) restPace_ = HitStop::PaceOf(*animator);
        const WeaponData* weapon = CurrentWeapon();
        HitStop::SetPace(*animator, restPace_ * (weapon ? weapon->swingSpeed : 1.0f));
    } else if (!nowAttacking && attacking_) {
        HitStop::SetPace(*animator, restPace_);
    }
    attacking_ = nowAttacking;
    attackState_ = nowAttacking ? state : std::string();
    // A window left over from an earlier state is closed before new presses are handled.
    if (windowOpen_ && state != windowState_) CloseWindow();
    // The trigger counts as taken once the state has changed, or as lost after kTriggerTimeout.
    // Until then no second attack is started or paid for.
    if (triggerPending_ && (state != triggerState_ || now - triggerAt_ > kTriggerTimeout)) {
        triggerPending_ = false;
    }

    bool bow = Items() != nullptr && Items()->HasBow();
    blocking_ = intent.block && !bow && !attacking_ && !IsDead();
    animator->SetBool("block", blocking_);

    // Heavy wins when both are pressed in one step. A newer press replaces the buffered one and
    // restarts its time.
    if (intent.heavyAttack) {
        buffered_ = Press::Heavy;
        bufferedAt_ = now;
    } else if (intent.lightAttack) {
        buffered_ = Press::Light;
        bufferedAt_ = now;
    }
    if (buffered_ != Press::None && now - bufferedAt_ > inputBufferTime) buffered_ = Press::None;
    // A press that cannot be used yet stays buffered and is tried again in later steps until
    // inputBufferTime runs out.
    if (buffered_ != Press::None && !triggerPending_ && CanSwing()) TryAttack(*animator, state);

    // triggerPending_ covers the gap between setting the trigger and the animator entering the
    // attack state, so the body is already slowed and held in it.
    if (attacking_ || triggerPending_) {
        requests.speedScale *= attackMoveScale;
        requests.holdStance = true;
        // A swing goes where the controller aims it (an AI at its foe, the player along the
        // camera), unless something else already turns the body this step.
        glm::vec3 aim = Flat(intent.aimDirection);
        if (!requests.faceDirectionSet && glm::length(aim) > 0) {
            requests.faceDirectionSet = true;
            requests.faceDirection = aim;
        }
    } else if (blocking_) {
        requests.speedScale *= blockMoveScale;
    }
}

// Starts a swing from a ready state, or continues light_1 or light_2 with a light press once the
// clip has reached comboPoint. A heavy press has no chain and waits for a ready state. Returning
// early leaves the press buffered.
void MeleeCombat::TryAttack(engine::Animator& animator, const std::string& state) {
    const WeaponData& weapon = *CurrentWeapon();
    bool ready = IsReadyState(state);
    bool chains = buffered_ == Press::Light && IsLightChain(state) &&
                  animator.GetCurrentStateNormalizedTime() >= comboPoint;
    if (!ready && !chains) return;
    bool heavy = buffered_ == Press::Heavy;
    // Cleared before paying, so a press the stamina cannot cover is dropped and not retried as
    // stamina returns.
    buffered_ = Press::None;
    if (!Pay(heavy ? weapon.heavyStaminaCost : weapon.lightStaminaCost)) return;
    animator.SetTrigger(heavy ? "heavy_attack" : "light_attack");
    triggerPending_ = true;
    triggerAt_ = GetWorld().GetTime().time;
    triggerState_ = state;
}

void MeleeCombat::OnAnimationEvent(std::string_view name) {
    engine::Animator* animator = heard_.Get();
    if (animator == nullptr) return;
    const std::string& state = animator->GetCurrentStateName();
    // Events arriving outside an attack state, or after death, open no window.
    if (name == "hit_start" && IsAttackState(state) && !IsDead()) {
        OpenWindow(state);
    } else if (name == "hit_end" && windowOpen_) {
        // One last sweep covers the blade's path from the previous sample to its pose at this
        // event.
        Sweep();
        CloseWindow();
    }
}

void MeleeCombat::OpenWindow(const std::string& state) {
    windowOpen_ = true;
    windowState_ = state;
    windowHeavy_ = IsHeavyState(state);
    // Without a previous blade the first sweep tests the current pose alone, so nothing is swept
    // from where the last swing ended.
    haveLastBlade_ = false;
    // Each window starts with an empty set, so a later swing of a combo can strike the same target
    // again.
    struckThisSwing_.clear();
    ++swings_;
    const WeaponData* weapon = CurrentWeapon();
    std::string sound = windowHeavy_ || weapon == nullptr || weapon->swingSound.empty()
                            ? std::string("swing_heavy")
                            : weapon->swingSound;
    engine::PlaySoundAt(GetWorld(), "audio/sfx/" + sound + ".wav", GetTransform().GetPosition());
    Sweep();
}

// Also reached from inside a sweep if a hit's consequences disable this component; Sweep therefore
// rechecks windowOpen_ after each strike.
void MeleeCombat::CloseWindow() {
    windowOpen_ = false;
    haveLastBlade_ = false;
    struckThisSwing_.clear();
}

void MeleeCombat::LateUpdate() {
    if (!windowOpen_) return;
    // The swing was cut short (a hit reaction, the next swing of the combo): its window ends with
    // it, never reaching into the next state's pose.
    engine::Animator* animator = FindAnimator();
    if (animator == nullptr || animator->GetCurrentStateName() != windowState_) {
        CloseWindow();
        return;
    }
    Sweep();
}

// Places the blade on the socket's up axis, from bladeStart to reach. With bladeStart 0.2 and
// reach 1.1 it covers the part between 0.2 and 1.1 from the grip. Returns false without weapon
// data or a socket.
bool MeleeCombat::CurrentBlade(Blade& blade) const {
    const WeaponData* weapon = CurrentWeapon();
    if (weapon == nullptr) return false;
    const engine::Object* socket = nullptr;
    if (const ItemManager* items = Items()) {
        // The equipped model hangs under its item's socket, so its parent is the right joint even
        // if the item names another one. Empty hands fall back to kHandSocket.
        if (const engine::Object* model = items->AreaModel(ItemManager::kHandArea)) {
            socket = model->GetParent();
        }
    }
    if (socket == nullptr) socket = FindSocket(GetGameObject(), kHandSocket);
    if (socket == nullptr) return false;
    glm::vec3 grip = socket->GetTransform().GetPosition();
    // Normalized so that a scaled skeleton does not stretch the weapon's lengths.
    glm::vec3 along = glm::normalize(socket->GetTransform().Up());
    blade.base = grip + along * weapon->bladeStart;
    blade.tip = grip + along * weapon->reach;
    return true;
}

void MeleeCombat::Sweep() {
    auto* physics = GetWorld().GetSystem<engine::PhysicsSystem>();
    const WeaponData* weapon = CurrentWeapon();
    Blade now;
    if (physics == nullptr || weapon == nullptr || !CurrentBlade(now)) return;
    Blade from = haveLastBlade_ ? lastBlade_ : now;
    lastBlade_ = now;
    haveLastBlade_ = true;

    float travel = std::max(glm::length(now.tip - from.tip), glm::length(now.base - from.base));
    // A tip that moved 0.32 is tested in 7 steps, since 0.32 / 0.05 = 6.4 is rounded up. A still
    // blade gets one step; a jump of 2 would need 40 and is capped at 16, spaced 0.125 apart.
    int steps = std::clamp(static_cast<int>(std::ceil(travel / kSweepSpacing)), 1, kMaxSweepSteps);
    for (int i = 1; i <= steps && windowOpen_; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(steps);
        glm::vec3 base = glm::mix(from.base, now.base, f);
        glm::vec3 tip = glm::mix(from.tip, now.tip, f);
        for (engine::Collider* struck :
             physics->OverlapCapsule(base, tip, weapon->sweepRadius, true, hitMask)) {
            // Trigger colliders are asked for in the overlap, but count just on the layers in
            // triggerMask.
            if (struck->isTrigger && !engine::MaskHas(triggerMask, struck->layer)) continue;
            // The overlap reports no contact point, so a spot 70% of the way to the tip stands in
            // for it.
            Strike(*struck, glm::mix(base, tip, 0.7f));
            if (!windowOpen_) break;
        }
    }
}

void MeleeCombat::Strike(engine::Collider& struck, glm::vec3 point) {
    engine::Object& me = GetGameObject();
    const engine::Object& object = struck.GetGameObject();
    if (IsUnder(object, me)) return;
    Health* health = object.GetComponentInParent<Health>();
    // Allies and the dead are passed through before the set is touched. An object without a Health
    // goes on and can still be struck.
    if (health != nullptr && (!AreFoes(OwnTeam(), health->team) || health->IsDead())) return;
    const engine::Object* target = &StrikeKey(object, health);
    if (!struckThisSwing_.insert(target).second) return;

    const WeaponData& weapon = *CurrentWeapon();
    HitInfo hit;
    hit.source = HitSource::Melee;
    hit.attacker = &me;
    hit.attackerTeam = OwnTeam();
    hit.collider = &struck;
    hit.heavy = windowHeavy_;
    hit.damage = windowHeavy_ ? weapon.heavyDamage : weapon.lightDamage;
    hit.knockback = windowHeavy_ ? weapon.heavyKnockback : weapon.knockback;
    hit.point = point;
    glm::vec3 away = Flat(target->GetTransform().GetPosition() - GetTransform().GetPosition());
    // The blow pushes horizontally away from the attacker; if the target is straight above or
    // below, it follows the attacker's facing.
    hit.direction = glm::length(away) > 0 ? away : Flat(GetTransform().Forward());

    // Looked up before the hit is delivered, so the search does not depend on what the receivers
    // do in response.
    engine::Animator* victimAnimator = object.GetComponentInParent<engine::Animator>();
    if (victimAnimator == nullptr)
        victimAnimator = target->GetComponentInChildren<engine::Animator>();

    GuardedHit result = DeliverGuardedHit(struck, hit);
    // A guarded blow sounds like the guard: shield, or metal for a weapon. Otherwise the struck
    // collider decides.
    StruckMaterial surface = result.guard == GuardResult::Shield   ? StruckMaterial::Shield
                             : result.guard == GuardResult::Weapon ? StruckMaterial::Metal
                                                                   : StruckMaterialOf(struck);
    PlayHitFeedback(GetWorld(), surface, point, -hit.direction);

    if (hitStopTime > 0) {
        if (engine::Animator* own = FindAnimator()) HitStop::FreezeAnimator(*own, hitStopTime);
        if (victimAnimator != nullptr) HitStop::FreezeAnimator(*victimAnimator, hitStopTime);
    }
    // The flinch needs an unguarded blow that did damage. Health is read after delivery, so a
    // target killed by this blow is not sent into a hit reaction.
    if (result.guard == GuardResult::None && result.received > 0 && victimAnimator != nullptr &&
        (health == nullptr || !health->IsDead())) {
        victimAnimator->SetTrigger("hit");
    }
    if (windowHeavy_ && heavyShake > 0) CameraShakeEvent().Raise(point, heavyShake);
}

// Reduces the caller's hit in place and reports what stopped it. Outside the arc, or when not
// blocking, the hit is left as it was.
GuardResult MeleeCombat::GuardHit(HitInfo& hit) {
    if (!blocking_) return GuardResult::None;
    glm::vec3 facing = Flat(GetTransform().Forward());
    // hit.direction points away from the attacker, so its reverse points from the defender toward
    // the blow.
    glm::vec3 incoming = Flat(-hit.direction);
    float halfArc = glm::radians(std::clamp(blockArc, 0.0f, 360.0f) * 0.5f);
    // A blockArc of 120 gives a limit of cos 60 = 0.5: a blow from 45 degrees off the facing
    // (0.71) is guarded, one from the side (0) is not. A blow with no horizontal direction is not
    // guarded.
    if (glm::length(incoming) == 0 || glm::dot(facing, incoming) < std::cos(halfArc)) {
        return GuardResult::None;
    }
    const ItemManager* items = Items();
    bool shield = items != nullptr && items->HasShield();
    const WeaponData* guard =
        shield ? items->AreaWeapon(ItemManager::kOffHandArea) : CurrentWeapon();
    // The clamp keeps a guard from increasing a hit or turning it negative. With a scale of 0.25,
    // 20 damage becomes 5. Missing guard data leaves the numbers unchanged, yet the hit still
    // counts as guarded.
    float scale = guard ? std::clamp(guard->blockDamageScale, 0.0f, 1.0f) : 1.0f;
    hit.damage *= scale;
    hit.knockback *= scale;
    return shield ? GuardResult::Shield : GuardResult::Weapon;
}

}  // namespace kits
