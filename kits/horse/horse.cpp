/*
 * Turns a control intent into a horse's motion, sound and animation. OnIntentStep picks speed and
 * heading through Steer, moves the CharacterController, reads back what the move really did and
 * hands the result to glide_, from which Update places the figure between steps. speed_, yaw_,
 * airborne_ and rearLeft_ are the shared state that steering, leaping, rearing and hoofbeats
 * consult. Awake has to find the controller, figure and saddle socket first; Start then subscribes
 * to the figure's animation events, which drive Hoofbeat.
 */
#include "kits/horse/horse.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/sound_at.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "kits/horse/horse_rider.h"

namespace kits {

namespace {

// The socket a rider's root sits on, under the horse figure's root.
constexpr const char* kSaddlePath = "body/saddle/rider";
// Below this the horse counts as standing and may pivot.
constexpr float kStandingSpeed = 0.3f;

// Brings an angle into -180 up to but not including 180, so a heading error takes the short way
// round. fmod keeps the sign of its input, hence the correction: -190 gives -10, then 350, then
// 170.
float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0) degrees += 360.0f;
    return degrees - 180.0f;
}

}  // namespace

void Horse::Reflect(engine::TypeBuilder<Horse>& t) {
    t.Field("walkSpeed", &Horse::walkSpeed);
    t.Field("trotSpeed", &Horse::trotSpeed);
    t.Field("gallopSpeed", &Horse::gallopSpeed);
    t.Field("stickDeadZone", &Horse::stickDeadZone);
    t.Field("walkTilt", &Horse::walkTilt);
    t.Field("acceleration", &Horse::acceleration);
    t.Field("braking", &Horse::braking);
    t.Field("walkTurnRadius", &Horse::walkTurnRadius);
    t.Field("gallopTurnRadius", &Horse::gallopTurnRadius);
    t.Field("standingTurnRate", &Horse::standingTurnRate);
    t.Field("steering", &Horse::steering);
    t.Field("reverseAngle", &Horse::reverseAngle);
    t.Field("gravity", &Horse::gravity);
    t.Field("jumpHeight", &Horse::jumpHeight);
    t.Field("rearTime", &Horse::rearTime);
    t.Field("hoofSounds", &Horse::hoofSounds);
    t.Field("hoofVolumes", &Horse::hoofVolumes);
    t.Field("neighSound", &Horse::neighSound);
    t.Field("snortSound", &Horse::snortSound);
    t.Field("voiceVolume", &Horse::voiceVolume);
    t.Field("hoofDust", &Horse::hoofDust);
    t.Field("dustLifetime", &Horse::dustLifetime);
    t.Field("saddle", &Horse::saddle);
    t.Method("Neigh", &Horse::Neigh);
    t.Method("Snort", &Horse::Snort);
    t.Method("Rear", &Horse::Rear);
}

void Horse::Awake() {
    controller_ = GetComponent<engine::CharacterController>();
    if (!controller_) {
        engine::LogError("{}: needs a CharacterController on its object to move", Describe());
    }
    // Found before anyone mounts, so the rider's own figure is never taken for the horse's.
    animator_ = GetComponentInChildren<engine::Animator>(true);
    if (saddle.Get()) {
        socket_ = saddle.Get();
    } else if (animator_) {
        socket_ = animator_->GetGameObject().Find(kSaddlePath);
    }
    if (!socket_) {
        engine::LogWarning("{}: no saddle (no \"{}\" under the figure); nobody can ride it",
                           Describe(), kSaddlePath);
    }
    // Takes over the heading the horse was placed with; OnIntentStep sets the rotation from yaw_,
    // so starting at 0 would snap it round.
    yaw_ = GetTransform().GetEulerAngles().y;
}

void Horse::Start() {
    if (animator_) {
        animationToken_ = animator_->onAnimationEvent.Add(
            [this](const engine::AnimationEvent& event) { OnFigureEvent(event); });
        listening_ = true;
    }
}

// Puts the figure back on the body's origin, as gliding may have left it between two steps.
// Skipped when the Animator sits on the horse's own object, where zeroing the transform would move
// the horse itself.
void Horse::OnDisable() {
    if (animator_ && &animator_->GetGameObject() != &GetGameObject()) {
        animator_->GetTransform().localPosition = glm::vec3(0.0f);
        animator_->GetTransform().localRotation = glm::quat(1, 0, 0, 0);
        animator_->GetTransform().MarkChanged();
    }
    glide_.Reset();
}

void Horse::Update() {
    if (!animator_ || &animator_->GetGameObject() == &GetGameObject()) return;
    glide_.Place(GetWorld(), animator_->GetTransform(), GetTransform().GetPosition(), yaw_);
}

void Horse::OnDestroy() {
    if (listening_ && animator_) animator_->onAnimationEvent.Remove(animationToken_);
    listening_ = false;
}

engine::Object* Horse::SaddleSocket() const {
    return socket_.Get();
}

void Horse::SetRider(HorseRider* rider) {
    rider_ = rider;
}

// Widens linearly: at 5.35 m/s, halfway from 1.7 to 9, t is 0.5 and the radius 5.3 m. The floors
// of 0.01 and 0.1 keep this division and the one in TurnRateLimit away from zero.
float Horse::TurnRadiusAt(float speed) const {
    const float span = std::max(gallopSpeed - walkSpeed, 0.01f);
    const float t = std::clamp((speed - walkSpeed) / span, 0.0f, 1.0f);
    return std::max(walkTurnRadius + (gallopTurnRadius - walkTurnRadius) * t, 0.1f);
}

float Horse::TurnRateLimit(float speed) const {
    speed = std::abs(speed);
    // Turning at speed follows a circle; the pivot fades out as the horse gets going, so it
    // never spins on the spot while moving.
    const float circle = glm::degrees(speed / TurnRadiusAt(speed));
    // At 0.15 m/s the pivot gives half of 45, so 22.5 degrees per second, against about 5 from the
    // circle; at a 9 m/s gallop only the circle counts, about 57.
    const float pivot = standingTurnRate * std::max(0.0f, 1.0f - speed / kStandingSpeed);
    return std::max(circle, pivot);
}

// With the defaults a tilt of 0.25 asks for 0.85 m/s, 0.5 for 1.7 and 0.75 for 2.65. Sprint asks
// for a gallop at any tilt past the dead zone.
float Horse::WantedSpeed(const ControlIntent& intent) const {
    const float tilt = std::min(glm::length(intent.move), 1.0f);
    if (tilt < stickDeadZone || rearLeft_ > 0) return 0;
    if (intent.sprint) return gallopSpeed;
    if (tilt <= walkTilt) return walkSpeed * tilt / std::max(walkTilt, 0.01f);
    return walkSpeed + (trotSpeed - walkSpeed) * (tilt - walkTilt) / std::max(1 - walkTilt, 0.01f);
}

void Horse::Steer(const ControlIntent& intent, float dt) {
    float wantedSpeed = WantedSpeed(intent);
    float rate = 0;
    if (wantedSpeed > 0) {
        const float heading = glm::degrees(std::atan2(intent.move.x, intent.move.y));
        const float error = WrapDegrees(heading - yaw_);
        // Asked to turn right round, a moving horse steadies to a walk and comes about on a
        // tight circle; a standing one turns on its hocks before it sets off.
        if (std::abs(error) > reverseAngle) {
            wantedSpeed = speed_ <= kStandingSpeed ? 0.0f : std::min(wantedSpeed, walkSpeed);
        }
        const float limit = TurnRateLimit(speed_);
        // An error of 5 degrees asks for 20 a second; a large one is cut to the limit for the
        // speed held before this step's change.
        rate = std::clamp(error * steering, -limit, limit);
    }
    const float change = wantedSpeed > speed_ ? acceleration : braking;
    speed_ += std::clamp(wantedSpeed - speed_, -change * dt, change * dt);
    yaw_ = WrapDegrees(yaw_ + rate * dt);
}

void Horse::OnIntentStep(const ControlIntent& intent, BodyRequests& /*requests*/, float dt) {
    if (!controller_ || dt <= 0) return;
    if (rearLeft_ > 0) rearLeft_ = std::max(0.0f, rearLeft_ - dt);
    if (!airborne_) Steer(intent, dt);

    if (intent.jump && !airborne_) {
        // The same threshold at which GaitAtSpeed begins a trot, 2.65 m/s by default. Below it
        // Rear decides, and it refuses above walkSpeed, so between 1.7 and 2.65 a jump does
        // nothing.
        if (speed_ >= (walkSpeed + trotSpeed) / 2) {
            // The launch speed that gravity uses up at jumpHeight: the root of 2 * 20 * 1.1 is
            // about 6.6 m/s.
            verticalSpeed_ = std::sqrt(2 * std::max(gravity, 0.0f) * std::max(jumpHeight, 0.0f));
            airborne_ = true;
        } else {
            Rear();
        }
    }

    const float yawRadians = glm::radians(yaw_);
    const glm::vec3 forward{std::sin(yawRadians), 0.0f, std::cos(yawRadians)};
    verticalSpeed_ -= gravity * dt;
    const glm::vec3 before = GetTransform().GetPosition();
    controller_->Move((forward * speed_ + glm::vec3(0, verticalSpeed_, 0)) * dt);
    const glm::vec3 moved = GetTransform().GetPosition() - before;
    velocity_ = moved / dt;
    if (controller_->isGrounded) {
        verticalSpeed_ = std::max(verticalSpeed_, -2.0f);  // keeps it pressed to the ground
        airborne_ = false;
    } else if (verticalSpeed_ < -4) {
        // From the resting -2 the fall needs about 0.1 s at gravity 20 to pass -4, so a short loss
        // of contact over a bump does not count as airborne.
        airborne_ = true;  // gone over an edge
    }
    // A wall takes the pace off: the horse goes on only as fast as it really moved.
    if ((controller_->collisionFlags & engine::kCollidedSides) != 0) {
        speed_ = std::min(speed_,
                          std::max(0.0f, glm::dot(glm::vec3(moved.x, 0, moved.z) / dt, forward)));
    }
    GetTransform().SetEulerAngles({0.0f, yaw_, 0.0f});
    glide_.Stepped(before, GetTransform().GetPosition(), yaw_);
    if (animator_) animator_->SetFloat("speed", speed_);
}

bool Horse::Rear() {
    if (rearLeft_ > 0 || airborne_ || speed_ > walkSpeed) return false;
    // This is what holds the horse: WantedSpeed returns 0 while it runs, so a horse still walking
    // brakes to a stop.
    rearLeft_ = rearTime;
    if (animator_) animator_->SetTrigger("rear");
    Neigh();
    return true;
}

void Horse::Neigh() {
    engine::PlaySoundAt(GetWorld(), neighSound, GetTransform().GetPosition(), voiceVolume);
}

void Horse::Snort() {
    engine::PlaySoundAt(GetWorld(), snortSound, GetTransform().GetPosition(), voiceVolume);
}

void Horse::OnFigureEvent(const engine::AnimationEvent& event) {
    if (event.name == "footstep" && !airborne_) Hoofbeat();
}

// hoofbeat_ picks the clip in turn and, when even, the dust; a standing horse returns before it
// advances. Walk, trot and gallop read volumes 0, 1 and 2, and a shorter list falls back to its
// last entry.
void Horse::Hoofbeat() {
    const HorseGait gait = GetGait();
    if (gait == HorseGait::Stand) return;
    const glm::vec3 at = GetTransform().GetPosition();
    if (!hoofSounds.empty()) {
        const std::string& clip = hoofSounds[static_cast<size_t>(hoofbeat_) % hoofSounds.size()];
        const size_t step = static_cast<size_t>(gait) - 1;
        const float volume =
            hoofVolumes.empty() ? 1.0f : hoofVolumes[std::min(step, hoofVolumes.size() - 1)];
        engine::PlaySoundAt(GetWorld(), clip, at, volume);
    }
    if (gait == HorseGait::Gallop && hoofbeat_ % 2 == 0 && hoofDust.IsSet() && hoofDust) {
        engine::Object& dust = GetWorld().Instantiate(hoofDust, at, glm::quat(1, 0, 0, 0));
        GetWorld().Destroy(dust, dustLifetime);
    }
    ++hoofbeat_;
}

}  // namespace kits
