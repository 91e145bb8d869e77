/*
 * Moves a character body through a CharacterController in one of four modes: on foot, swimming,
 * climbing or dead. OnIntentStep takes the intent and requests of one step, runs the step function
 * of the current mode, then turns the body, feeds the animator and tells the glide how far the
 * body went. SetMode, SetAirborne and SetCrouched change state together with its events and ignore
 * a change to the state already held. Hits and death come in through the Health component and
 * alter that same state. Update only places the visible figure, which may trail the stepped body.
 */
#include "kits/controller/third_person_character.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/sound_at.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_system.h"
#include "kits/controller/camera_shake.h"
#include "kits/controller/climbable_surface.h"
#include "kits/controller/health.h"
#include "kits/controller/stamina.h"
#include "kits/controller/water_volume.h"

namespace kits {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// What a body stands on, climbs and bumps its head on.
constexpr int kGroundMask =
    engine::LayerBit(engine::Layers::Default) | engine::LayerBit(engine::Layers::Environment);
// A small push into the ground every step keeps the controller reporting that it stands.
constexpr float kGroundStickSpeed = 2.0f;
// Leaving a swim needs water this much shallower than entering it, so a bank is not flickered.
constexpr float kSwimExitMargin = 0.15f;
// Chest height on the figure, where climbable faces are felt for.
constexpr float kChestHeight = 1.2f;

// Brings an angle into -180 up to but not including 180. fmod keeps the sign of its input, hence
// the correction: -190 gives -10, then 350, then 170.
float WrapDegrees(float angle) {
    angle = std::fmod(angle + 180.0f, 360.0f);
    if (angle < 0) angle += 360.0f;
    return angle - 180.0f;
}

glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxStep) {
    glm::vec3 delta = target - current;
    float length = glm::length(delta);
    // Landing exactly on the target avoids overshooting it, and the tiny-length test keeps the
    // division below away from zero.
    if (length <= maxStep || length < 1e-6f) return target;
    return current + delta * (maxStep / length);
}

}  // namespace

void ThirdPersonCharacter::Reflect(engine::TypeBuilder<ThirdPersonCharacter>& t) {
    t.Field("walkSpeed", &ThirdPersonCharacter::walkSpeed);
    t.Field("runSpeed", &ThirdPersonCharacter::runSpeed);
    t.Field("sprintSpeed", &ThirdPersonCharacter::sprintSpeed);
    t.Field("crouchSpeed", &ThirdPersonCharacter::crouchSpeed);
    t.Field("swimSpeed", &ThirdPersonCharacter::swimSpeed);
    t.Field("climbSpeed", &ThirdPersonCharacter::climbSpeed);
    t.Field("acceleration", &ThirdPersonCharacter::acceleration);
    t.Field("airControl", &ThirdPersonCharacter::airControl);
    t.Field("turnSpeed", &ThirdPersonCharacter::turnSpeed);
    t.Field("turnResponse", &ThirdPersonCharacter::turnResponse);
    t.Field("gravity", &ThirdPersonCharacter::gravity);
    t.Field("jumpHeight", &ThirdPersonCharacter::jumpHeight);
    t.Field("jumpStaminaCost", &ThirdPersonCharacter::jumpStaminaCost);
    t.Field("sprintStaminaPerSecond", &ThirdPersonCharacter::sprintStaminaPerSecond);
    t.Field("sprintResumeStamina", &ThirdPersonCharacter::sprintResumeStamina);
    t.Field("crouchHeight", &ThirdPersonCharacter::crouchHeight);
    t.Field("swimDepth", &ThirdPersonCharacter::swimDepth);
    t.Field("swimSinkDepth", &ThirdPersonCharacter::swimSinkDepth);
    t.Field("climbReach", &ThirdPersonCharacter::climbReach);
    t.Field("staggerTime", &ThirdPersonCharacter::staggerTime);
    t.Field("heavyStaggerTime", &ThirdPersonCharacter::heavyStaggerTime);
    t.Field("dustLandingSpeed", &ThirdPersonCharacter::dustLandingSpeed);
    t.Field("hardLandingSpeed", &ThirdPersonCharacter::hardLandingSpeed);
    t.Field("footstepVolume", &ThirdPersonCharacter::footstepVolume);
    t.Field("landingDust", &ThirdPersonCharacter::landingDust);
    t.Field("waterSplash", &ThirdPersonCharacter::waterSplash);
    t.Field("onOnFoot", &ThirdPersonCharacter::onOnFoot);
    t.Field("onStartSwim", &ThirdPersonCharacter::onStartSwim);
    t.Field("onEndSwim", &ThirdPersonCharacter::onEndSwim);
    t.Field("onStartClimb", &ThirdPersonCharacter::onStartClimb);
    t.Field("onEndClimb", &ThirdPersonCharacter::onEndClimb);
    t.Field("onStartCrouch", &ThirdPersonCharacter::onStartCrouch);
    t.Field("onEndCrouch", &ThirdPersonCharacter::onEndCrouch);
    t.Field("onJump", &ThirdPersonCharacter::onJump);
    t.Field("onStartAirborne", &ThirdPersonCharacter::onStartAirborne);
    t.Field("onLand", &ThirdPersonCharacter::onLand);
    t.Field("onStagger", &ThirdPersonCharacter::onStagger);
    t.Field("onDied", &ThirdPersonCharacter::onDied);
    t.Method("Jump", &ThirdPersonCharacter::Jump);
    t.Method("Crouch", &ThirdPersonCharacter::Crouch);
    t.Method("StandUp", &ThirdPersonCharacter::StandUp);
    t.Method("HealMaxHealth", &ThirdPersonCharacter::HealMaxHealth);
}

void ThirdPersonCharacter::Awake() {
    controller_ = GetComponent<engine::CharacterController>();
    health_ = GetComponent<Health>();
    stamina_ = GetComponent<Stamina>();
    if (controller_) {
        // SetCrouched overwrites the controller's height and center and works both out from these
        // standing values, so they must be taken before any crouch.
        standingHeight_ = controller_->height;
        standingCenter_ = controller_->center;
    } else {
        engine::LogError("{}: needs a CharacterController on its object to move", Describe());
    }
    yaw_ = GetTransform().GetEulerAngles().y;
}

void ThirdPersonCharacter::Start() {
    if (health_) {
        // Another part of the character may already listen to hits; it keeps hearing them. The
        // weak self lets the health outlive this component safely.
        engine::Ref<ThirdPersonCharacter> self = this;
        auto previous = std::move(health_->onHit);
        health_->onHit = [self, previous](const HitInfo& hit) {
            if (previous) previous(hit);
            if (self) self->OnHit(hit);
        };
        deathListener_ = health_->onDead.AddListener([self] {
            if (self) self->OnDeath();
        });
    }
    // Looked up here rather than on waking, so a figure put on the body after it woke is found.
    animator_ = GetComponentInChildren<engine::Animator>(true);
    if (animator_) {
        // The handler holds a bare this, so OnDestroy has to remove it by this token before the
        // component goes.
        animationToken_ = animator_->onAnimationEvent.Add(
            [this](const engine::AnimationEvent& event) { OnFigureEvent(event); });
        listening_ = true;
    }
    // From here on OnEnable may announce onOnFoot; an enable before Start stays silent, so the
    // first announcement is the one below.
    started_ = true;
    onOnFoot.Invoke();
}

void ThirdPersonCharacter::OnEnable() {
    // Coming back from being switched off (dismounting a horse) is coming back on foot.
    yaw_ = GetTransform().GetEulerAngles().y;
    if (started_ && mode_ == MovementMode::OnFoot) onOnFoot.Invoke();
}

void ThirdPersonCharacter::OnDisable() {
    // Whoever carries the body now (a horse's saddle) gets the figure exactly on it.
    if (animator_ && &animator_->GetGameObject() != &GetGameObject()) {
        animator_->GetTransform().localPosition = glm::vec3(0.0f);
        animator_->GetTransform().localRotation = glm::quat(1, 0, 0, 0);
        animator_->GetTransform().MarkChanged();
    }
    glide_.Reset();
}

void ThirdPersonCharacter::Update() {
    visualPosition_ = GetTransform().GetPosition();
    // Without a separate figure the visual position is simply the body's position; otherwise the
    // glide places the figure and returns where it put it.
    if (!animator_ || &animator_->GetGameObject() == &GetGameObject()) return;
    visualPosition_ = glide_.Place(GetWorld(), animator_->GetTransform(), visualPosition_, yaw_);
}

void ThirdPersonCharacter::OnDestroy() {
    if (listening_ && animator_) animator_->onAnimationEvent.Remove(animationToken_);
    listening_ = false;
    if (health_) health_->onDead.RemoveListener(deathListener_);
}

void ThirdPersonCharacter::OnIntentStep(const ControlIntent& intent, BodyRequests& requests,
                                        float dt) {
    // The step functions divide distance moved by dt to get velocity, so a zero or negative dt
    // must not get past here.
    if (!controller_ || dt <= 0) return;
    const glm::vec3 before = GetTransform().GetPosition();
    if (mode_ == MovementMode::Dead) {
        // A dead body ignores intent until its health says it lives again. The revived body then
        // takes a normal on-foot step in this same call, because the switch below reads the new
        // mode.
        if (!health_ || health_->IsDead()) return;
        // Revived: the body gets up again.
        controller_->SetEnabled(true);
        if (animator_) animator_->SetBool("dead", false);
        SetMode(MovementMode::OnFoot);
    }
    // Written into the caller's requests, where the on-foot step reads it to refuse jumping,
    // sprinting and a new crouch during a stagger.
    if (staggerLeft_ > 0) requests.holdStance = true;
    switch (mode_) {
        case MovementMode::OnFoot:
            StepOnFoot(intent, requests, dt);
            break;
        case MovementMode::Swim:
            StepSwim(intent, requests, dt);
            break;
        case MovementMode::Climb:
            StepClimb(intent, dt);
            break;
        case MovementMode::Dead:
            break;
    }
    ApplyFacing();
    UpdateAnimator(glm::length(Flat(velocity_)));
    // Counted down after the mode step, so the first step following a hit still sees the full
    // stagger time, which the knockback sum relies on.
    staggerLeft_ = std::max(0.0f, staggerLeft_ - dt);
    glide_.Stepped(before, GetTransform().GetPosition(), yaw_);
}

void ThirdPersonCharacter::StepOnFoot(const ControlIntent& intent, const BodyRequests& requests,
                                      float dt) {
    glm::vec3 wish{intent.move.x, 0.0f, intent.move.y};
    // Stick strength, capped so that a diagonal push of (1, 1) is no faster than a straight one.
    // The move is used as a world direction, x to x and y to z.
    float tilt = std::min(glm::length(wish), 1.0f);
    if (IsStaggered()) tilt = 0;
    glm::vec3 direction = tilt > 1e-3f ? glm::normalize(wish) : glm::vec3(0.0f);
    // A faint push between 0.001 and 0.05 still creeps the body along, but does not turn it, start
    // a sprint or begin a climb.
    bool moving = tilt > 0.05f;

    // Crouch goes before sprint because UpdateSprint refuses to sprint while crouched_ is set.
    UpdateCrouch(intent, requests);
    UpdateSprint(intent, requests, moving, dt);

    // Crouching and running scale with the stick; a sprint goes at full sprintSpeed however
    // lightly the stick is pushed.
    float pace = crouched_ ? crouchSpeed * tilt : sprinting_ ? sprintSpeed : runSpeed * tilt;
    glm::vec3 wanted = direction * pace * std::max(requests.speedScale, 0.0f);
    float rate = acceleration * (airborne_ ? airControl : 1.0f);
    glm::vec3 horizontal = MoveTowards(Flat(velocity_), wanted, rate * dt);

    // A requested facing wins over the walking direction, so the body can move sideways or
    // backwards while it looks at something.
    if (requests.faceDirectionSet && glm::length(Flat(requests.faceDirection)) > 1e-4f) {
        TurnToward(requests.faceDirection, dt);
    } else if (moving) {
        TurnToward(direction, dt);
    } else {
        TurnToward(glm::vec3(0.0f), dt);
    }

    // Jump has to run before the branch below: it sets airborne_, so its upward speed meets
    // gravity instead of being overwritten by the stick speed.
    if (intent.jump && !requests.holdStance) Jump(true);
    if (airborne_) {
        verticalSpeed_ -= gravity * dt;
    } else {
        verticalSpeed_ = -kGroundStickSpeed;
    }

    glm::vec3 knockback{0.0f};
    // For a 1 m knockback over 0.4 s the starting speed is 5 m/s. Steps of 0.1 s scale it by
    // 0.875, 0.625, 0.375 and 0.125, which add up to 2, and 2 * 5 * 0.1 gives the 1 m.
    if (staggerLeft_ > 0 && staggerTotal_ > 0) {
        // The push eases off linearly; taken at the middle of the step it sums to the blow's
        // whole distance.
        knockback = knockbackVelocity_ * (std::max(staggerLeft_ - dt * 0.5f, 0.0f) / staggerTotal_);
    }
    engine::Transform& transform = GetTransform();
    glm::vec3 before = transform.GetPosition();
    int flags = controller_->Move((horizontal + knockback + kUp * verticalSpeed_) * dt);
    // Measured from where the body really went, so running into a wall also takes away the speed
    // that the next step starts from.
    glm::vec3 moved = (transform.GetPosition() - before) / dt;
    // The knockback is taken out again; otherwise the next step would treat it as the character's
    // own running speed and add a fresh push on top.
    velocity_ = glm::vec3(moved.x, verticalSpeed_, moved.z) - Flat(knockback);
    // A bumped head ends the rise at once, so the body does not hang under the ceiling until
    // gravity has used up the jump.
    if ((flags & engine::kCollidedAbove) && verticalSpeed_ > 0) verticalSpeed_ = 0;

    bool grounded = controller_->isGrounded;
    // Requiring a fall keeps a jump from landing in the very step it leaves the ground, should the
    // controller still report standing.
    if (airborne_ && grounded && verticalSpeed_ <= 0) {
        // Read before the vertical speed is reset below, since both landing effects are judged by
        // it.
        float fallSpeed = -verticalSpeed_;
        SetAirborne(false);
        verticalSpeed_ = -kGroundStickSpeed;
        PlayAt("land", 0.8f);
        if (fallSpeed >= dustLandingSpeed) SpawnEffect(landingDust, transform.GetPosition());
        if (fallSpeed >= hardLandingSpeed) CameraShakeEvent().Raise(transform.GetPosition(), 0.4f);
    } else if (!airborne_ && !grounded) {
        // Walked off an edge higher than a step.
        verticalSpeed_ = 0;
        // With the vertical speed cleared first, the fall starts from rest and not from the
        // downward stick speed.
        SetAirborne(true);
    }

    float surface = 0;
    if (FindWater(&surface) && surface - transform.GetPosition().y > swimDepth) {
        // Stored before SetMode, which places the splash at this height.
        waterSurface_ = surface;
        SetMode(MovementMode::Swim);
        return;
    }
    glm::vec3 normal;
    // The dot test wants the character to head into the face within about 53 degrees of straight
    // on, so brushing along a wall does not start a climb.
    if (moving && !crouched_ && (flags & engine::kCollidedSides) &&
        FindClimbFace(direction, &normal) && glm::dot(direction, -normal) > 0.6f) {
        climbNormal_ = normal;
        SetMode(MovementMode::Climb);
    }
}

void ThirdPersonCharacter::StepSwim(const ControlIntent& intent, const BodyRequests& requests,
                                    float dt) {
    glm::vec3 wish{intent.move.x, 0.0f, intent.move.y};
    float tilt = std::min(glm::length(wish), 1.0f);
    if (IsStaggered()) tilt = 0;
    glm::vec3 direction = tilt > 1e-3f ? glm::normalize(wish) : glm::vec3(0.0f);
    glm::vec3 wanted = direction * swimSpeed * tilt * std::max(requests.speedScale, 0.0f);
    // Water is slow to speed up in and slow to stop in.
    glm::vec3 horizontal = MoveTowards(Flat(velocity_), wanted, acceleration * 0.35f * dt);
    TurnToward(tilt > 0.05f ? direction : glm::vec3(0.0f), dt);

    engine::Transform& transform = GetTransform();
    // Steers the feet towards swimSinkDepth below the surface at a speed in proportion to the
    // error: 0.5 m too deep rises at 2 m/s, slowing as it gets there.
    float rise = (waterSurface_ - swimSinkDepth - transform.GetPosition().y) * 4.0f;
    glm::vec3 before = transform.GetPosition();
    controller_->Move((horizontal + kUp * rise) * dt);
    glm::vec3 moved = (transform.GetPosition() - before) / dt;
    velocity_ = glm::vec3(moved.x, 0.0f, moved.z);

    float surface = 0;
    // With a swimDepth of 1.2 a swim starts above 1.2 m of water and ends below 1.05 m. Running
    // out of water altogether ends it too.
    if (!FindWater(&surface) || surface - transform.GetPosition().y < swimDepth - kSwimExitMargin) {
        SetMode(MovementMode::OnFoot);
        return;
    }
    waterSurface_ = surface;
}

void ThirdPersonCharacter::StepClimb(const ControlIntent& intent, float dt) {
    // Once the pull over the edge has begun, intent is ignored until it finishes, jump included.
    if (mantling_) {
        StepMantle(dt);
        return;
    }
    engine::Transform& transform = GetTransform();
    glm::vec3 facing = -climbNormal_;
    // The stretched time makes the body square up to the face faster than it turns on the ground.
    TurnToward(facing, dt * 4);
    glm::vec3 right{facing.z, 0.0f, -facing.x};
    glm::vec3 wish{intent.move.x, 0.0f, intent.move.y};
    // The stick is a world direction, so pushing towards the face climbs, pulling away from it
    // descends, and the part across it moves sideways.
    float up = glm::dot(wish, facing);
    float side = glm::dot(wish, right);

    if (intent.jump) {
        // Pushes off the face and drops.
        SetMode(MovementMode::OnFoot);
        velocity_ = climbNormal_ * 2.5f;
        verticalSpeed_ = 2.0f;
        // Without this the next on-foot step would take the body for standing and replace the
        // upward speed with the stick speed.
        SetAirborne(true);
        return;
    }

    glm::vec3 before = transform.GetPosition();
    // A slight lean into the face keeps the body against it.
    int flags = controller_->Move((kUp * up + right * side) * climbSpeed * dt + facing * 0.5f * dt);
    velocity_ = (transform.GetPosition() - before) / dt;

    glm::vec3 normal;
    // Felt for again after each move, so the normal follows a face that bends.
    if (FindClimbFace(facing, &normal)) {
        climbNormal_ = normal;
        // Climbing down onto the floor lets go of the face.
        if (up < 0 && (flags & engine::kCollidedBelow)) SetMode(MovementMode::OnFoot);
        return;
    }
    // The face ended sideways or below, so the body lets go; the next on-foot step finds no ground
    // under it and starts the fall.
    if (up <= 0) {
        SetMode(MovementMode::OnFoot);
        return;
    }
    // The chest is over the top edge: pull up over it and step onto the top.
    auto* physics = GetWorld().GetSystem<engine::PhysicsSystem>();
    engine::RaycastHit top;
    // The ray starts 1.7 m above the feet, just beyond the edge, and runs 2.2 m down, so it finds
    // a top as low as 0.5 m below the feet.
    glm::vec3 probe = transform.GetPosition() + facing * (controller_->radius + 0.3f) +
                      kUp * (kChestHeight + 0.5f);
    // Chest height stands in for the top when the ray finds nothing.
    mantleTop_ = transform.GetPosition().y + kChestHeight;
    if (physics && physics->Raycast(probe, -kUp, kChestHeight + 1.0f, top, false, kGroundMask)) {
        mantleTop_ = top.point.y;
    }
    mantleForward_ = controller_->radius + 0.3f;
    mantling_ = true;
}

void ThirdPersonCharacter::StepMantle(float dt) {
    engine::Transform& transform = GetTransform();
    glm::vec3 facing = -climbNormal_;
    glm::vec3 before = transform.GetPosition();
    // First up past the edge, then over it onto the top.
    float rise = mantleTop_ + 0.05f - before.y;
    // The target is 5 cm above the top, so the feet clear the edge before the forward part begins.
    if (rise > 0) {
        controller_->Move(kUp * std::min(rise, climbSpeed * 2.5f * dt));
    } else {
        float step = std::min(mantleForward_, climbSpeed * 2.0f * dt);
        controller_->Move(facing * step);
        // Counts the distance asked for, not the distance covered, so a partly blocked body still
        // comes to the end of the mantle.
        mantleForward_ -= step;
    }
    velocity_ = (transform.GetPosition() - before) / dt;
    // Hardly any movement in a step means something blocks the way; ending the mantle then keeps
    // the body from hanging at the edge.
    bool stuck = glm::length(transform.GetPosition() - before) < 1e-5f;
    if (mantleForward_ <= 1e-4f || stuck) {
        mantling_ = false;
        SetMode(MovementMode::OnFoot);
        verticalSpeed_ = 0;
        // The body is still a little above the top, so it finishes as a short fall from rest and
        // lands through StepOnFoot.
        SetAirborne(true);
    }
}

void ThirdPersonCharacter::UpdateCrouch(const ControlIntent& intent, const BodyRequests& requests) {
    // Reacts only when the crouch intent changes. A press refused in the air or while the stance
    // is held is not tried again until it is released and pressed anew, and direct calls to Crouch
    // or StandUp are not undone each step.
    if (intent.crouch != crouchIntent_) {
        crouchIntent_ = intent.crouch;
        if (crouchIntent_ && !requests.holdStance && !airborne_) {
            Crouch();
        } else if (!crouchIntent_) {
            StandUp();
        }
    }
    // Carries out a stand that StandUp had to put off, on the first step with room overhead.
    if (standWanted_ && crouched_ && HasHeadroom()) SetCrouched(false);
}

void ThirdPersonCharacter::UpdateSprint(const ControlIntent& intent, const BodyRequests& requests,
                                        bool moving, float dt) {
    // After running dry, sprinting waits until stamina is back to sprintResumeStamina; otherwise
    // each regained sliver would start a sprint lasting a step or two.
    if (exhausted_ && (!stamina_ || stamina_->GetCurrentStamina() >= sprintResumeStamina)) {
        exhausted_ = false;
    }
    if (airborne_) return;  // a running jump keeps its pace
    bool wants = intent.sprint && moving && !crouched_ && !requests.holdStance && !exhausted_;
    // Paid per step: 10 points a second at a dt of 0.02 costs 0.2. TrySpend is reached only when a
    // sprint is wanted, so walking neither costs stamina nor restarts its regeneration delay.
    if (wants && stamina_ && !stamina_->TrySpend(sprintStaminaPerSecond * dt)) {
        exhausted_ = true;
        wants = false;
    }
    sprinting_ = wants;
}

bool ThirdPersonCharacter::Jump(bool useStamina) {
    // A jump needs solid footing, so there is no second one in mid-air, and false tells the caller
    // that nothing was launched.
    if (!controller_ || mode_ != MovementMode::OnFoot || airborne_ || IsStaggered()) return false;
    if (crouched_) {
        if (!HasHeadroom()) return false;
        SetCrouched(false);
    }
    if (useStamina && stamina_ && !stamina_->TrySpend(jumpStaminaCost)) return false;
    // The launch speed that gravity uses up at jumpHeight, from v * v = 2 * g * h: gravity 20 and
    // a height of 1.6 give 8 m/s.
    verticalSpeed_ = std::sqrt(2.0f * gravity * std::max(jumpHeight, 0.0f));
    if (animator_) animator_->SetTrigger("jump");
    PlayAt("jump", 0.7f);
    onJump.Invoke();
    SetAirborne(true);
    return true;
}

void ThirdPersonCharacter::Crouch() {
    // A new crouch cancels a stand still waiting for headroom, which would otherwise raise the
    // body again as soon as there was room.
    standWanted_ = false;
    if (mode_ == MovementMode::OnFoot) SetCrouched(true);
}

void ThirdPersonCharacter::StandUp() {
    // Under a low ceiling the wish is only remembered and UpdateCrouch fulfils it later; with
    // room, or when already upright, it is settled at once.
    standWanted_ = crouched_ && !HasHeadroom();
    if (!standWanted_) SetCrouched(false);
}

void ThirdPersonCharacter::HealMaxHealth() {
    if (health_) health_->HealMaxHealth();
}

// Eases the yaw towards a flat direction; a zero direction lets the current turn die away instead
// of stopping it dead.
void ThirdPersonCharacter::TurnToward(glm::vec3 direction, float dt) {
    float wantedRate = 0;
    if (glm::length(Flat(direction)) > 1e-4f) {
        float target = glm::degrees(std::atan2(direction.x, direction.z));
        // Wrapping picks the shorter way round: from 170 to -170 it turns by +20, not -340. The
        // rate grows with the remaining angle up to turnSpeed.
        wantedRate = std::clamp(WrapDegrees(target - yaw_) * turnResponse, -turnSpeed, turnSpeed);
    }
    // The turn rate lags the wanted one: the body swings round rather than snapping.
    yawRate_ += (wantedRate - yawRate_) * std::min(1.0f, 2.0f * turnResponse * dt);
    yaw_ = WrapDegrees(yaw_ + yawRate_ * dt);
}

void ThirdPersonCharacter::ApplyFacing() {
    GetTransform().SetEulerAngles({0.0f, yaw_, 0.0f});
}

void ThirdPersonCharacter::SetMode(MovementMode mode) {
    if (mode == mode_) return;
    MovementMode old = mode_;
    // Set before the events below, so a listener that looks at the mode sees the new one. The end
    // event of the old mode comes before the start event of the new one.
    mode_ = mode;
    mantling_ = false;
    if (old == MovementMode::Swim) onEndSwim.Invoke();
    if (old == MovementMode::Climb) onEndClimb.Invoke();
    if (mode != MovementMode::OnFoot) {
        // Leaving the ground modes closes the airborne and crouched states with their events, so
        // falling into water raises onLand.
        SetAirborne(false);
        SetCrouched(false);
        sprinting_ = false;
    }
    switch (mode) {
        case MovementMode::OnFoot:
            onOnFoot.Invoke();
            break;
        case MovementMode::Swim:
            velocity_ = Flat(velocity_);
            PlayAt("splash", 0.9f);
            SpawnEffect(waterSplash, {GetTransform().GetPosition().x, waterSurface_,
                                      GetTransform().GetPosition().z});
            onStartSwim.Invoke();
            break;
        case MovementMode::Climb:
            // Cleared so that the running speed does not carry over into the climb, where velocity
            // sets the pace of the animation.
            velocity_ = glm::vec3(0.0f);
            onStartClimb.Invoke();
            break;
        case MovementMode::Dead:
            break;
    }
}

void ThirdPersonCharacter::SetAirborne(bool airborne) {
    // Only real changes raise events, so callers may set the state freely without doubling a
    // landing or a take-off.
    if (airborne == airborne_) return;
    airborne_ = airborne;
    if (airborne) {
        onStartAirborne.Invoke();
    } else {
        onLand.Invoke();
    }
}

void ThirdPersonCharacter::SetCrouched(bool crouched) {
    if (crouched == crouched_) return;
    crouched_ = crouched;
    if (!crouched) standWanted_ = false;
    if (controller_) {
        // A crouchHeight above the standing height is capped, so crouching never makes the body
        // taller.
        float height = crouched ? std::min(crouchHeight, standingHeight_) : standingHeight_;
        controller_->height = height;
        // Scaling the center along with the height keeps the capsule's bottom at the feet: 1.8
        // high with its center at 0.9 becomes 1.2 high with its center at 0.6.
        controller_->center = standingCenter_ * (height / standingHeight_);
    }
    if (crouched) {
        sprinting_ = false;
        onStartCrouch.Invoke();
    } else {
        onEndCrouch.Invoke();
    }
}

bool ThirdPersonCharacter::HasHeadroom() const {
    auto* physics = GetWorld().GetSystem<engine::PhysicsSystem>();
    if (!physics || !controller_) return true;
    glm::vec3 feet = GetTransform().GetPosition();
    // Slightly thinner than the controller, so a wall the body merely touches does not count as a
    // ceiling.
    float radius = controller_->radius * 0.9f;
    // Tests only the part gained by standing up. For heights 1.2 and 1.8 and a radius of 0.27, the
    // sphere centers run from 0.93 to 1.53, which puts the top at 1.8.
    glm::vec3 low = feet + kUp * (std::min(crouchHeight, standingHeight_) - radius);
    glm::vec3 high = feet + kUp * (standingHeight_ - radius);
    if (high.y <= low.y) return true;
    for (engine::Collider* collider :
         physics->OverlapCapsule(low, high, radius, false, kGroundMask)) {
        // Colliders in the character's own hierarchy, such as something it carries, do not block
        // it.
        if (!collider->GetGameObject().IsChildOf(GetGameObject())) return false;
    }
    return true;
}

void ThirdPersonCharacter::OnTriggerEnter(engine::Collider& other) {
    auto* water = other.GetGameObject().GetComponent<WaterVolume>();
    if (water == nullptr || !other.isTrigger) return;
    // A volume is listed once however often its contact is reported, so a single exit is enough to
    // remove it.
    for (const auto& known : waters_) {
        if (known.Get() == water) return;
    }
    waters_.push_back(water);
}

void ThirdPersonCharacter::OnTriggerExit(engine::Collider& other) {
    auto* water = other.GetGameObject().GetComponent<WaterVolume>();
    // Takes the chance to drop references to volumes that no longer exist as well.
    std::erase_if(waters_, [water](const auto& known) { return !known || known.Get() == water; });
}

bool ThirdPersonCharacter::FindWater(float* surface) const {
    bool found = false;
    for (const auto& water : waters_) {
        // A volume switched off ends its contact without an exit; it no longer counts.
        if (!water || !water->IsActiveAndEnabled() || water->Volume() == nullptr) continue;
        float height = water->SurfaceHeight();
        // Where volumes overlap, the highest surface counts. Without water the caller's value is
        // left untouched, so only a true result makes it meaningful.
        if (!found || height > *surface) *surface = height;
        found = true;
    }
    return found;
}

bool ThirdPersonCharacter::FindClimbFace(glm::vec3 direction, glm::vec3* normal) const {
    auto* physics = GetWorld().GetSystem<engine::PhysicsSystem>();
    if (!physics || glm::length(Flat(direction)) < 1e-4f) return false;
    glm::vec3 chest = GetTransform().GetPosition() + kUp * kChestHeight;
    engine::RaycastHit hit;
    // The ray starts at the body's axis, so the radius is added for climbReach to count from its
    // skin.
    if (!physics->Raycast(chest, glm::normalize(Flat(direction)), controller_->radius + climbReach,
                          hit, false, kGroundMask)) {
        return false;
    }
    // Refuses faces leaning more than 30 degrees from upright, floors and ceilings among them, and
    // so leaves enough of the normal to flatten and normalize below.
    if (std::abs(hit.normal.y) > 0.5f) return false;
    if (hit.collider->GetGameObject().GetComponentInParent<ClimbableSurface>() == nullptr) {
        return false;
    }
    *normal = glm::normalize(Flat(hit.normal));
    return true;
}

void ThirdPersonCharacter::OnHit(const HitInfo& hit) {
    if (mode_ == MovementMode::Dead) return;
    // A new hit restarts the stagger and replaces the previous push; pushes do not pile up.
    staggerTotal_ = hit.heavy ? heavyStaggerTime : staggerTime;
    staggerLeft_ = staggerTotal_;
    // Only the level part of the blow pushes. A hit from straight above, or one without a
    // direction, staggers on the spot.
    glm::vec3 push = Flat(hit.direction);
    // Starting at twice the average speed and easing to rest covers exactly `knockback` metres.
    knockbackVelocity_ = glm::length(push) > 1e-4f && staggerTotal_ > 0
                             ? glm::normalize(push) * (2.0f * hit.knockback / staggerTotal_)
                             : glm::vec3(0.0f);
    sprinting_ = false;
    // A hit knocks a climber off the face into a fall. A swimmer stays in the water and merely
    // stops stroking, since StepSwim does not use the knockback.
    if (mode_ == MovementMode::Climb) {
        SetMode(MovementMode::OnFoot);
        SetAirborne(true);
    }
    if (animator_) animator_->SetTrigger("hit");
    // Borrows the footstep counter to alternate between two clips: 0, 1 and 2 pick hurt_1, hurt_2
    // and hurt_1.
    PlayAt(fmt::format("hurt_{}", 1 + footstepIndex_ % 2), 0.9f);
    onStagger.Invoke();
}

void ThirdPersonCharacter::OnDeath() {
    if (mode_ == MovementMode::Dead) return;
    if (airborne_) {
        // Killed in the air: the body comes down where it was before it lies still.
        auto* physics = GetWorld().GetSystem<engine::PhysicsSystem>();
        engine::RaycastHit ground;
        glm::vec3 at = GetTransform().GetPosition();
        // Starting 0.1 m above the feet lets the ray hit ground that is level with them. With
        // nothing within its 100 m, the body stays where it died.
        if (physics && physics->Raycast(at + kUp * 0.1f, -kUp, 100, ground, false, kGroundMask)) {
            GetTransform().SetPosition(ground.point);
        }
        airborne_ = false;  // a fall ended by death is no landing
    }
    // The body had to be put on the ground first, because a dead body takes no more steps that
    // could bring it down.
    SetMode(MovementMode::Dead);
    velocity_ = glm::vec3(0.0f);
    verticalSpeed_ = 0;
    staggerLeft_ = 0;
    // Switched off so the corpse no longer stands in the way as a controller; OnIntentStep
    // switches it on again after a revival.
    if (controller_) controller_->SetEnabled(false);
    // Called here because OnIntentStep returns early for the dead. It clears the movement flags
    // and, after a death on a wall, gives the animator its own speed back.
    UpdateAnimator(0);
    if (animator_) animator_->SetBool("dead", true);
    PlayAt(fmt::format("death_{}", 1 + footstepIndex_ % 2), 1.0f);
    onDied.Invoke();
}

void ThirdPersonCharacter::OnFigureEvent(const engine::AnimationEvent& event) {
    // Steps sound when the figure's animation puts a foot down, so their rhythm follows the clip;
    // footstep events while swimming, climbing or in the air are ignored.
    if (event.name == "footstep" && mode_ == MovementMode::OnFoot && !airborne_) PlayFootstep();
}

void ThirdPersonCharacter::PlayFootstep() {
    glm::vec3 feet = GetTransform().GetPosition();
    Surface surface = Surface::Grass;
    float water = 0;
    // Water above the feet but too shallow to swim in splashes, whatever the ground below is made
    // of.
    if (FindWater(&water) && water > feet.y) {
        surface = Surface::Water;
    } else if (auto* physics = GetWorld().GetSystem<engine::PhysicsSystem>()) {
        engine::RaycastHit hit;
        // Runs from 0.3 m above the feet to 0.5 m below, enough for slopes and steps; with no hit
        // the step sounds like grass.
        if (physics->Raycast(feet + kUp * 0.3f, -kUp, 0.8f, hit, false, kGroundMask)) {
            surface = SurfaceOf(hit.collider);
        }
    }
    // Cycles through three clips per surface, so the same sound does not repeat at once: index 1
    // on stone plays footstep_stone_2.
    footstepIndex_ = (footstepIndex_ + 1) % 3;
    float volume = footstepVolume * (sprinting_ ? 1.2f : crouched_ ? 0.5f : 1.0f);
    PlayAt(fmt::format("footstep_{}_{}", SurfaceName(surface), 1 + footstepIndex_), volume);
}

void ThirdPersonCharacter::PlayAt(const std::string& clip, float volume) {
    // The clip comes without folder or extension. Clamping matters for footsteps, where a sprint
    // raises the set volume by a fifth and could pass 1.
    engine::PlaySoundAt(GetWorld(), fmt::format("audio/sfx/{}.wav", clip),
                        GetTransform().GetPosition(), std::clamp(volume, 0.0f, 1.0f));
}

void ThirdPersonCharacter::SpawnEffect(const engine::AssetRef<engine::Prefab>& effect,
                                       glm::vec3 position) {
    if (!effect.IsSet() || !effect) return;
    engine::Object& puff = GetWorld().Instantiate(effect, position, glm::quat(1, 0, 0, 0));
    // The effect is removed after three seconds, so repeated landings and splashes do not fill the
    // world with spent objects.
    GetWorld().Destroy(puff, 3.0f);
}

void ThirdPersonCharacter::UpdateAnimator(float groundSpeed) {
    if (!animator_) return;
    animator_->SetFloat("speed", groundSpeed);
    animator_->SetBool("airborne", airborne_);
    animator_->SetBool("crouch", crouched_);
    animator_->SetBool("swim", mode_ == MovementMode::Swim);
    bool climbing = mode_ == MovementMode::Climb;
    animator_->SetBool("climb", climbing);
    // Hand over hand at the pace the body actually climbs: still on the face, the pose holds.
    if (climbing) {
        // Saved on the first climbing update only; later ones would store the already altered
        // speed and the original would be lost.
        if (!pacingClimb_) savedAnimatorSpeed_ = animator_->speed;
        pacingClimb_ = true;
        animator_->speed =
            climbSpeed > 0 ? std::min(glm::length(velocity_) / climbSpeed, 2.0f) : 1.0f;
    } else if (pacingClimb_) {
        // Runs once after a climb ends, so outside climbing the animator's speed is free for
        // others to set.
        animator_->speed = savedAnimatorSpeed_;
        pacingClimb_ = false;
    }
}

}  // namespace kits
