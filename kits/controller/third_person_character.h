// The body of a third-person character: walks, runs and sprints by the control struct, jumps,
// falls and lands, crouches, swims in water volumes and climbs marked faces, reels from hits and
// collapses when killed. It drives the figure's Animator, plays footsteps by surface, and raises
// a scene event as each movement state begins and ends so scenes can switch control sets.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflection/event_list.h"
#include "engine/reflection/type_builder.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/prefab.h"
#include "kits/controller/figure_glide.h"
#include "kits/controller/intent_reader.h"
#include "kits/controller/movement_mode.h"
#include "kits/controller/surface_kind.h"

namespace engine {
class Animator;
class Collider;
class CharacterController;
struct AnimationEvent;
}  // namespace engine

namespace kits {

class Health;
class Stamina;
class WaterVolume;
struct HitInfo;

class ThirdPersonCharacter : public engine::Component, public IntentReader {
  public:
    // Ground speeds in m/s; the stick's tilt picks a pace up to runSpeed. They match the figure's
    // cycles (docs/animation.md), so the feet do not slide.
    float walkSpeed = 1.4f;
    float runSpeed = 3.8f;
    float sprintSpeed = 6.0f;
    float crouchSpeed = 0.9f;
    float swimSpeed = 1.8f;
    float climbSpeed = 1.1f;
    // m/s² toward the wanted velocity on the ground; in the air a fraction of it.
    float acceleration = 16;
    float airControl = 0.3f;
    // Turning: the fastest turn in degrees per second, and how quickly the turn rate follows the
    // wanted one (per second), which gives the body its weight.
    float turnSpeed = 600;
    float turnResponse = 14;
    float gravity = 20;
    float jumpHeight = 1.0f;
    float jumpStaminaCost = 12;
    float sprintStaminaPerSecond = 16;
    // An exhausted sprinter may sprint again once this much stamina is back.
    float sprintResumeStamina = 20;
    // Controller height while crouched (standing height is the controller's own).
    float crouchHeight = 1.2f;
    // Water deeper than this over the feet is swum; while swimming the feet hang swimSinkDepth
    // below the surface.
    float swimDepth = 1.2f;
    float swimSinkDepth = 1.35f;
    // How far ahead of the body a climbable face is felt for, beyond the controller's radius.
    float climbReach = 0.35f;
    // Seconds a hit holds the body, and for a heavy one.
    float staggerTime = 0.45f;
    float heavyStaggerTime = 0.8f;
    // Landings faster than this (m/s) raise dust; harder ones also shake nearby cameras.
    float dustLandingSpeed = 3;
    float hardLandingSpeed = 9;
    float footstepVolume = 0.55f;
    engine::AssetRef<engine::Prefab> landingDust;
    engine::AssetRef<engine::Prefab> waterSplash;

    // Scene events as movement states begin and end (bind ShowSwimControls and the like here).
    engine::EventList onOnFoot;
    engine::EventList onStartSwim;
    engine::EventList onEndSwim;
    engine::EventList onStartClimb;
    engine::EventList onEndClimb;
    engine::EventList onStartCrouch;
    engine::EventList onEndCrouch;
    engine::EventList onJump;
    engine::EventList onStartAirborne;
    engine::EventList onLand;
    engine::EventList onStagger;
    // Raised once when the character is killed, after the body has collapsed and stopped.
    engine::EventList onDied;

    static void Reflect(engine::TypeBuilder<ThirdPersonCharacter>& t);

    int StepOrder() const override { return kMovesBody; }
    void OnIntentStep(const ControlIntent& intent, BodyRequests& requests, float dt) override;

    // Jumps now when standing on the ground; with `useStamina` it costs stamina and fails
    // without enough (the tutorial's prompted jump is free). Returns whether it jumped.
    bool Jump(bool useStamina);
    // Crouches now (stays down until the controller asks to stand).
    void Crouch();
    void StandUp();
    void HealMaxHealth();

    MovementMode GetMode() const { return mode_; }
    bool IsAirborne() const { return airborne_; }
    bool IsCrouching() const { return crouched_; }
    bool IsSprinting() const { return sprinting_; }
    bool IsStaggered() const { return staggerLeft_ > 0; }
    // World velocity the body moved with in the last step.
    glm::vec3 GetVelocity() const { return velocity_; }
    // Heading in degrees (0 along +z, 90 along +x).
    float GetYaw() const { return yaw_; }
    // Where the figure is drawn this frame: the body moves in fixed steps, and the figure is
    // carried between the last two of them so it glides at any frame rate. Cameras follow this.
    glm::vec3 GetVisualPosition() const { return visualPosition_; }

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    void StepOnFoot(const ControlIntent& intent, const BodyRequests& requests, float dt);
    void StepSwim(const ControlIntent& intent, const BodyRequests& requests, float dt);
    void StepClimb(const ControlIntent& intent, float dt);
    void StepMantle(float dt);
    void UpdateCrouch(const ControlIntent& intent, const BodyRequests& requests);
    void UpdateSprint(const ControlIntent& intent, const BodyRequests& requests, bool moving,
                      float dt);
    void TurnToward(glm::vec3 direction, float dt);
    void ApplyFacing();
    void SetMode(MovementMode mode);
    void SetAirborne(bool airborne);
    void SetCrouched(bool crouched);
    bool HasHeadroom() const;
    // Surface height of the deepest water the body stands in, or false when in none.
    bool FindWater(float* surface) const;
    // The climbable face straight ahead at chest height, if any.
    bool FindClimbFace(glm::vec3 direction, glm::vec3* normal) const;
    void OnHit(const HitInfo& hit);
    void OnDeath();
    void OnFigureEvent(const engine::AnimationEvent& event);
    void PlayFootstep();
    void PlayAt(const std::string& clip, float volume);
    void SpawnEffect(const engine::AssetRef<engine::Prefab>& effect, glm::vec3 position);
    void UpdateAnimator(float groundSpeed);

    engine::Ref<engine::CharacterController> controller_;
    engine::Ref<engine::Animator> animator_;
    engine::Ref<Health> health_;
    engine::Ref<Stamina> stamina_;
    uint64_t animationToken_ = 0;
    bool listening_ = false;
    engine::EventList::ListenerId deathListener_ = 0;
    bool started_ = false;

    MovementMode mode_ = MovementMode::OnFoot;
    bool airborne_ = false;
    bool crouched_ = false;
    bool crouchIntent_ = false;
    bool sprinting_ = false;
    bool exhausted_ = false;
    glm::vec3 velocity_{0.0f};
    float verticalSpeed_ = 0;
    float yaw_ = 0;
    float yawRate_ = 0;
    float standingHeight_ = 1.8f;
    glm::vec3 standingCenter_{0.0f, 0.9f, 0.0f};
    bool standWanted_ = false;
    float staggerLeft_ = 0;
    float staggerTotal_ = 0;
    glm::vec3 knockbackVelocity_{0.0f};
    glm::vec3 climbNormal_{0.0f, 0.0f, -1.0f};
    float waterSurface_ = 0;
    // Water volumes the body's capsule is in, kept by the trigger contacts.
    std::vector<engine::Ref<WaterVolume>> waters_;
    bool mantling_ = false;
    float mantleTop_ = 0;
    float mantleForward_ = 0;
    int footstepIndex_ = 0;
    bool pacingClimb_ = false;
    float savedAnimatorSpeed_ = 1;
    FigureGlide glide_;
    glm::vec3 visualPosition_{0.0f};
};

}  // namespace kits
