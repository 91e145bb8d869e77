// The bow arm of a fighter. With the bow equipped, holding aim (or `alwaysAim`) draws it and
// turns the body to the aim; once drawn for the bow's drawTime, a fire press, or letting go of
// aim, looses an arrow along the aim direction (the intent's, else straight ahead).
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/prefab.h"
#include "kits/controller/intent_reader.h"

namespace engine {
class Animator;
}

namespace kits {

class Arrow;
class ItemManager;
struct WeaponData;

class ShooterManager : public engine::Component, public IntentReader {
  public:
    // Keep the bow drawn and aimed without holding aim (the bow-zoom toggle of the controls).
    bool alwaysAim = false;
    engine::AssetRef<engine::Prefab> arrowPrefab{"prefabs/weapons/arrow.prefab.json"};
    // Seconds after a shot before the next draw begins.
    float reloadTime = 0.35f;
    // Movement while the bow is up, as a share of the normal pace.
    float aimMoveScale = 0.45f;
    // Where arrows leave, in the character's own frame, when it holds no bow model.
    glm::vec3 releaseOffset{0.0f, 1.5f, 0.6f};

    // Asked for each shot's cost; false keeps the arrow on the string. Unset, the fighter's
    // Stamina pays (when it has one).
    std::function<bool(float cost)> spendStamina;

    static void Reflect(engine::TypeBuilder<ShooterManager>& t);

    bool IsAiming() const { return aiming_; }
    // Seconds the current draw has lasted (0 while reloading or not aiming).
    float DrawnFor() const { return drawn_; }
    bool IsDrawn() const;
    // World direction the next arrow takes.
    glm::vec3 AimDirection() const { return aimDirection_; }
    int ShotCount() const { return shots_; }
    // The last arrow loosed, while it exists.
    Arrow* LastArrow() const { return lastArrow_.Get(); }
    // The arrow on the string, nullptr when none is nocked.
    engine::Object* NockedArrow() const { return nocked_.Get(); }

    void OnIntentStep(const ControlIntent& intent, BodyRequests& requests, float dt) override;

  protected:
    // Lays the nocked arrow from the drawing hand to the bow, in this frame's pose.
    void LateUpdate() override;

  private:
    const WeaponData* Bow() const;
    engine::Animator* FindAnimator() const;
    glm::vec3 ReleasePoint() const;
    void Shoot(const WeaponData& bow);
    void StopAiming(engine::Animator* animator);
    // The arrow shown on the string while the bow is up and loaded.
    void Nock();
    void Unnock();
    engine::AssetRef<engine::Prefab> ArrowPrefab() const;

    bool aiming_ = false;
    // Aim was held by the intent (not only by alwaysAim): letting go of it looses.
    bool heldByIntent_ = false;
    float drawn_ = 0;
    float reload_ = 0;
    glm::vec3 aimDirection_{0.0f, 0.0f, 1.0f};
    int shots_ = 0;
    engine::Ref<Arrow> lastArrow_;
    engine::Ref<engine::Object> nocked_;
};

}  // namespace kits
