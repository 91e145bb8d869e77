/*
 * Draws, holds and looses the bow. Each OnIntentStep decides whether the fighter aims, advances
 * the reload and draw timers, and calls Shoot on a fire press or when a full draw is let go. The
 * arrow on the string is just a model parented to the bow, placed by LateUpdate; Shoot removes it
 * and launches a new one. Calls that find no bow, animator or drawing hand do without it.
 */
#include "kits/controller/shooter_manager.h"

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/sound_at.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "kits/controller/arrow.h"
#include "kits/controller/facing.h"
#include "kits/controller/health.h"
#include "kits/controller/item_manager.h"
#include "kits/controller/socket_lookup.h"
#include "kits/controller/stamina.h"
#include "kits/controller/weapon_data.h"

namespace kits {

namespace {

// The hand that draws the string; the nocked arrow runs from it to the bow.
constexpr const char* kDrawHand = "hand_r";
// Below this hand-to-grip distance (metres) the bow is not drawn enough to lay an arrow along.
constexpr float kShortestDraw = 0.2f;
// How far beyond the grip, along the line from the hand, the nocked arrow's origin is placed.
constexpr float kTipPastGrip = 0.06f;

}  // namespace

void ShooterManager::Reflect(engine::TypeBuilder<ShooterManager>& t) {
    t.Field("alwaysAim", &ShooterManager::alwaysAim);
    t.Field("arrowPrefab", &ShooterManager::arrowPrefab);
    t.Field("reloadTime", &ShooterManager::reloadTime);
    t.Field("aimMoveScale", &ShooterManager::aimMoveScale);
    t.Field("releaseOffset", &ShooterManager::releaseOffset);
}

// Returns nullptr when there is no item manager or no bow equipped; OnIntentStep then treats the
// fighter as not aiming.
const WeaponData* ShooterManager::Bow() const {
    const ItemManager* items = GetComponent<ItemManager>();
    if (items == nullptr || !items->HasBow()) return nullptr;
    return items->AreaWeapon(ItemManager::kOffHandArea);
}

engine::Animator* ShooterManager::FindAnimator() const {
    return GetComponentInChildren<engine::Animator>();
}

bool ShooterManager::IsDrawn() const {
    const WeaponData* bow = Bow();
    return aiming_ && bow != nullptr && drawn_ >= bow->drawTime;
}

// Ends the aim without a shot. reload_ is left alone, so lowering and raising the bow does not
// shorten the wait after a shot.
void ShooterManager::StopAiming(engine::Animator* animator) {
    Unnock();
    aiming_ = false;
    heldByIntent_ = false;
    drawn_ = 0;
    if (animator) animator->SetBool("aim", false);
}

void ShooterManager::OnIntentStep(const ControlIntent& intent, BodyRequests& requests, float dt) {
    engine::Animator* animator = FindAnimator();
    const WeaponData* bow = Bow();
    const Health* health = GetComponent<Health>();
    bool alive = health == nullptr || !health->IsDead();
    bool wantAim = bow != nullptr && alive && (intent.aim || alwaysAim);
    // Counts down before the aim check, so the reload also goes on while the bow is lowered.
    if (reload_ > 0) reload_ -= dt;

    if (!wantAim) {
        // Letting go of a full draw looses the arrow.
        if (aiming_ && heldByIntent_ && bow != nullptr && alive && drawn_ >= bow->drawTime) {
            // heldByIntent_ still holds the previous step's value here. The shot must come before
            // StopAiming, which clears the draw and takes the arrow off the string.
            Shoot(*bow);
        }
        // The animator is checked too, so a leftover "aim" flag is cleared even when this
        // component was not aiming.
        if (aiming_ || (animator && animator->GetBool("aim"))) StopAiming(animator);
        return;
    }

    glm::vec3 wanted = intent.aimDirection;
    aimDirection_ = glm::length(wanted) > 1e-4f ? glm::normalize(wanted)
                                                : glm::normalize(GetTransform().Forward());
    // Runs once each time the bow is raised. A shot leaves aiming_ on, so the next draw under the
    // same aim does not come through here.
    if (!aiming_) {
        aiming_ = true;
        drawn_ = 0;
        engine::PlaySoundAt(GetWorld(), "audio/sfx/bow_draw.wav", GetTransform().GetPosition());
    }
    heldByIntent_ = intent.aim;
    // The draw waits for the reload. With reloadTime 0.35 and steps of 0.1, reload_ goes 0.25,
    // 0.15, 0.05, -0.05, so drawing starts in the fourth step after the shot.
    if (reload_ <= 0) {
        drawn_ += dt;
        Nock();
    }
    if (animator) animator->SetBool("aim", true);

    // The body turns about the vertical alone; when the aim points straight up or down there is no
    // heading and no turn is requested.
    glm::vec3 flat(aimDirection_.x, 0, aimDirection_.z);
    if (glm::length(flat) > 1e-4f) {
        requests.faceDirectionSet = true;
        requests.faceDirection = glm::normalize(flat);
    }
    // Multiplied rather than assigned, so a scale already in the requests still counts.
    requests.speedScale *= aimMoveScale;
    requests.holdStance = true;

    if (intent.fire && drawn_ >= bow->drawTime) Shoot(*bow);
}

// Falls back to fetching the prefab by its path from the world's assets when the reference is not
// loaded. An empty path is returned as it is.
engine::AssetRef<engine::Prefab> ShooterManager::ArrowPrefab() const {
    if (arrowPrefab.Get() != nullptr || arrowPrefab.Path().empty()) return arrowPrefab;
    return engine::AssetRef<engine::Prefab>(arrowPrefab.Path(), &GetWorld().GetAssets());
}

// Called on every loaded aiming step, but does nothing while an arrow is on the string. If the bow
// model or prefab is missing it tries again next step.
void ShooterManager::Nock() {
    if (nocked_) return;
    const ItemManager* items = GetComponent<ItemManager>();
    engine::Object* bow = items ? items->AreaModel(ItemManager::kOffHandArea) : nullptr;
    engine::AssetRef<engine::Prefab> prefab = ArrowPrefab();
    if (bow == nullptr || prefab.Get() == nullptr) return;
    // Tip just ahead of the grip, shaft back along the string toward the archer.
    engine::Object& arrow = GetWorld().Instantiate(prefab, bow->GetTransform().GetPosition(),
                                                   bow->GetTransform().GetRotation(), bow);
    arrow.GetTransform().localPosition = glm::vec3(0, 0, 0.03f);
    arrow.GetTransform().localRotation = glm::quat(1, 0, 0, 0);
    // The two lines above write the local fields directly, so the transform has to be told of the
    // change.
    arrow.GetTransform().MarkChanged();
    nocked_ = &arrow;
}

void ShooterManager::Unnock() {
    if (engine::Object* arrow = nocked_.Get()) Destroy(*arrow);
    nocked_ = nullptr;
}

void ShooterManager::LateUpdate() {
    engine::Object* arrow = nocked_.Get();
    engine::Object* bow = arrow ? arrow->GetParent() : nullptr;
    engine::Object* hand = bow ? FindSocket(GetGameObject(), kDrawHand) : nullptr;
    if (hand == nullptr) return;
    glm::vec3 grip = bow->GetTransform().GetPosition();
    glm::vec3 along = grip - hand->GetTransform().GetPosition();
    // With the hand too near the grip the arrow keeps its last placement. At 0.5 m it is turned
    // along the line from hand to grip, its origin 0.06 m beyond the grip.
    if (glm::length(along) < kShortestDraw) return;
    along = glm::normalize(along);
    arrow->GetTransform().SetPosition(grip + along * kTipPastGrip);
    arrow->GetTransform().SetRotation(FacingRotation(along));
}

glm::vec3 ShooterManager::ReleasePoint() const {
    if (const ItemManager* items = GetComponent<ItemManager>()) {
        if (const engine::Object* model = items->AreaModel(ItemManager::kOffHandArea)) {
            return model->GetTransform().GetPosition();
        }
    }
    return GetTransform().TransformPoint(releaseOffset);
}

// Payment comes first: a refused shot returns before anything changes, so the draw and the nocked
// arrow stay. The callers check that the bow is fully drawn.
void ShooterManager::Shoot(const WeaponData& bow) {
    if (bow.lightStaminaCost > 0) {
        Stamina* stamina = GetComponent<Stamina>();
        // A callback, when set, takes the place of Stamina entirely; with neither, the shot is
        // free.
        bool paid = spendStamina ? spendStamina(bow.lightStaminaCost)
                                 : stamina == nullptr || stamina->TrySpend(bow.lightStaminaCost);
        if (!paid) return;
    }
    drawn_ = 0;
    reload_ = reloadTime;
    Unnock();
    if (engine::Animator* animator = FindAnimator()) animator->SetTrigger("fire");
    engine::PlaySoundAt(GetWorld(), "audio/sfx/bow_release.wav", GetTransform().GetPosition());

    engine::AssetRef<engine::Prefab> prefab =
        arrowPrefab.Get()
            ? arrowPrefab
            : engine::AssetRef<engine::Prefab>(arrowPrefab.Path(), &GetWorld().GetAssets());
    if (prefab.Get() == nullptr) {
        engine::LogWarning("{}: ShooterManager: no arrow prefab \"{}\"", GetGameObject().GetPath(),
                           arrowPrefab.Path());
        return;
    }
    engine::Object& made =
        GetWorld().Instantiate(prefab, ReleasePoint(), FacingRotation(aimDirection_));
    Arrow* arrow = made.GetComponent<Arrow>();
    // A prefab without an Arrow component gets one, so any model can serve as an arrow.
    if (arrow == nullptr) arrow = &made.AddComponent<Arrow>();
    HitInfo blow;
    blow.source = HitSource::Arrow;
    blow.attacker = &GetGameObject();
    const Health* health = GetComponent<Health>();
    blow.attackerTeam = health ? health->team : Team::Player;
    blow.damage = bow.lightDamage;
    blow.knockback = bow.knockback;
    // aimDirection_ has length 1, so the launch speed is exactly arrowSpeed.
    arrow->Launch(aimDirection_ * bow.arrowSpeed, blow);
    lastArrow_ = arrow;
    ++shots_;
}

}  // namespace kits
