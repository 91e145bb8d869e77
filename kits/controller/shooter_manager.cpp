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
#include "kits/controller/weapon_data.h"

namespace kits {

void ShooterManager::Reflect(engine::TypeBuilder<ShooterManager>& t) {
    t.Field("alwaysAim", &ShooterManager::alwaysAim);
    t.Field("arrowPrefab", &ShooterManager::arrowPrefab);
    t.Field("reloadTime", &ShooterManager::reloadTime);
    t.Field("aimMoveScale", &ShooterManager::aimMoveScale);
    t.Field("releaseOffset", &ShooterManager::releaseOffset);
}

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

void ShooterManager::StopAiming(engine::Animator* animator) {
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
    if (reload_ > 0) reload_ -= dt;

    if (!wantAim) {
        // Letting go of a full draw looses the arrow.
        if (aiming_ && heldByIntent_ && bow != nullptr && alive && drawn_ >= bow->drawTime) {
            Shoot(*bow);
        }
        if (aiming_ || (animator && animator->GetBool("aim"))) StopAiming(animator);
        return;
    }

    glm::vec3 wanted = intent.aimDirection;
    aimDirection_ = glm::length(wanted) > 1e-4f ? glm::normalize(wanted)
                                                : glm::normalize(GetTransform().Forward());
    if (!aiming_) {
        aiming_ = true;
        drawn_ = 0;
        engine::PlaySoundAt(GetWorld(), "audio/sfx/bow_draw.wav", GetTransform().GetPosition());
    }
    heldByIntent_ = intent.aim;
    if (reload_ <= 0) drawn_ += dt;
    if (animator) animator->SetBool("aim", true);

    glm::vec3 flat(aimDirection_.x, 0, aimDirection_.z);
    if (glm::length(flat) > 1e-4f) {
        requests.faceDirectionSet = true;
        requests.faceDirection = glm::normalize(flat);
    }
    requests.speedScale *= aimMoveScale;
    requests.holdStance = true;

    if (intent.fire && drawn_ >= bow->drawTime) Shoot(*bow);
}

glm::vec3 ShooterManager::ReleasePoint() const {
    if (const ItemManager* items = GetComponent<ItemManager>()) {
        if (const engine::Object* model = items->AreaModel(ItemManager::kOffHandArea)) {
            return model->GetTransform().GetPosition();
        }
    }
    return GetTransform().TransformPoint(releaseOffset);
}

void ShooterManager::Shoot(const WeaponData& bow) {
    if (spendStamina && bow.lightStaminaCost > 0 && !spendStamina(bow.lightStaminaCost)) return;
    drawn_ = 0;
    reload_ = reloadTime;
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
    if (arrow == nullptr) arrow = &made.AddComponent<Arrow>();
    HitInfo blow;
    blow.source = HitSource::Arrow;
    blow.attacker = &GetGameObject();
    const Health* health = GetComponent<Health>();
    blow.attackerTeam = health ? health->team : Team::Player;
    blow.damage = bow.lightDamage;
    blow.knockback = bow.knockback;
    arrow->Launch(aimDirection_ * bow.arrowSpeed, blow);
    lastArrow_ = arrow;
    ++shots_;
}

}  // namespace kits
