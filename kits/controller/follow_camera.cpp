/*
 * Orbits a camera around its target, keeps it out of walls and shakes it for nearby jolts. Each
 * LateUpdate turns input into yaw, pitch and zoom, eases the aim blend, lets the shake fade, and
 * then has Place work out the lens from those values. Place finds the orbit's centre first, then
 * the free distance behind it, and adds the shake last, so the jolt never feeds into the stored
 * pivot or distance. Shake events arrive separately through OnShake and do no more than raise
 * trauma_.
 */
#include "kits/controller/follow_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "kits/controller/camera_shake.h"
#include "kits/controller/character_control.h"
#include "kits/controller/player_input.h"
#include "kits/controller/third_person_character.h"

namespace kits {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// The lens stops this far short of what the sweep touched.
constexpr float kWallGap = 0.05f;
// The pitch a fresh view starts with: a little above the shoulders, looking down.
constexpr float kRestPitch = 12;

// Closes a share of the gap that depends on elapsed time, so two half steps toward a fixed target
// end where one whole step does. Sharpness 10 over 0.1 s covers about 63 percent of the way.
float Approach(float current, float target, float sharpness, float dt) {
    return current + (target - current) * (1.0f - std::exp(-sharpness * dt));
}

}  // namespace

void FollowCamera::Reflect(engine::TypeBuilder<FollowCamera>& t) {
    t.Field("target", &FollowCamera::target);
    t.Field("pivotHeight", &FollowCamera::pivotHeight);
    t.Field("distance", &FollowCamera::distance);
    t.Field("minDistance", &FollowCamera::minDistance);
    t.Field("maxDistance", &FollowCamera::maxDistance);
    t.Field("ridingDistance", &FollowCamera::ridingDistance);
    t.Field("riding", &FollowCamera::riding);
    t.Field("sensitivity", &FollowCamera::sensitivity);
    t.Field("invertY", &FollowCamera::invertY);
    t.Field("minPitch", &FollowCamera::minPitch);
    t.Field("maxPitch", &FollowCamera::maxPitch);
    t.Field("zoomStep", &FollowCamera::zoomStep);
    t.Field("aimDistance", &FollowCamera::aimDistance);
    t.Field("aimShoulder", &FollowCamera::aimShoulder);
    t.Field("aimFieldOfView", &FollowCamera::aimFieldOfView);
    t.Field("followSharpness", &FollowCamera::followSharpness);
    t.Field("returnSharpness", &FollowCamera::returnSharpness);
    t.Field("aimSharpness", &FollowCamera::aimSharpness);
    t.Field("collisionRadius", &FollowCamera::collisionRadius);
    t.Field("collisionMask", &FollowCamera::collisionMask);
    t.Field("shakeAmount", &FollowCamera::shakeAmount);
    t.Field("shakeRange", &FollowCamera::shakeRange);
    t.Field("shakeDecay", &FollowCamera::shakeDecay);
    t.Method("SetTarget", &FollowCamera::SetTarget);
    t.Method("SetRiding", &FollowCamera::SetRiding);
    t.Method("SnapBehindTarget", &FollowCamera::SnapBehindTarget);
}

void FollowCamera::Awake() {
    camera_ = GetComponent<engine::Camera>();
    // Kept as the value to return to after aiming. Place writes the camera's field of view from it
    // on every call, so a value set on the camera directly is overwritten.
    if (camera_) baseFieldOfView_ = camera_->fieldOfView;
    zoomDistance_ = currentDistance_ = distance;
}

void FollowCamera::Start() {
    // A target that is already set wins; the tag search is a fallback and may find nothing, in
    // which case the camera stays where it is.
    if (!target) target = GetWorld().FindWithTag("Player");
    if (target) SnapBehindTarget();
}

void FollowCamera::OnEnable() {
    // Enabling twice must not subscribe twice: the single shakeToken_ could remove just one of the
    // listeners, and each jolt would count double.
    if (shakeListening_) return;
    shakeToken_ = CameraShakeEvent().Add(
        [this](glm::vec3 origin, float strength) { OnShake(origin, strength); });
    shakeListening_ = true;
}

void FollowCamera::OnDisable() {
    // The listener captures this, so it has to be gone before the camera is.
    if (shakeListening_) CameraShakeEvent().Remove(shakeToken_);
    shakeListening_ = false;
    // Leftover shake is dropped so that it does not resume when the camera is enabled again.
    trauma_ = 0;
}

void FollowCamera::SetTarget(engine::Object* newTarget) {
    target = newTarget;
    if (target) SnapBehindTarget();
}

void FollowCamera::SnapBehindTarget() {
    if (!target) return;
    // The target's heading becomes the orbit's yaw. As the lens sits opposite to its forward
    // direction, this puts it behind the target's back.
    yaw_ = target->GetTransform().GetEulerAngles().y;
    pitch_ = kRestPitch;
    aimBlend_ = 0;
    placed_ = false;
    Place(0, true);
}

void FollowCamera::LateUpdate() {
    if (!target) return;
    // Following runs on unscaled time, while the aim blend and shake below use scaled time: in
    // slow motion the view keeps up at full speed but those two slow down with the world.
    float dt = GetWorld().GetTime().unscaledDeltaTime;
    ReadControls();
    float scaledDt = GetWorld().GetTime().deltaTime;
    aimBlend_ = Approach(aimBlend_, TargetAims() ? 1.0f : 0.0f, aimSharpness, scaledDt);
    trauma_ = std::max(0.0f, trauma_ - shakeDecay * scaledDt);
    Place(dt, !placed_);
}

void FollowCamera::ReadControls() {
    glm::vec2 look{0.0f};
    float zoom = 0;
    bool zoomPressed = false;
    // A target with PlayerInput supplies look and zoom. Without it the raw mouse axes still turn
    // the view, but there is no zoom.
    if (const auto* input = target->GetComponent<PlayerInput>()) {
        look = input->FrameLook();
        zoom = input->FrameZoom();
        zoomPressed = input->ZoomPressed();
    } else if (auto* system = GetWorld().GetSystem<engine::InputSystem>()) {
        look = {system->GetAxis("Mouse X"), system->GetAxis("Mouse Y")};
    }
    // Keeps the yaw within one turn either way, so long play does not wear down its float
    // precision.
    yaw_ = std::fmod(yaw_ + look.x * sensitivity, 360.0f);
    // Moving the mouse up looks up, which lowers the pitch.
    pitch_ -= look.y * sensitivity * (invertY ? -1.0f : 1.0f);
    // std::clamp requires minPitch to be no greater than maxPitch; the same goes for minDistance
    // and maxDistance below.
    pitch_ = std::clamp(pitch_, minPitch, maxPitch);
    if (zoom != 0) {
        // Zooming by steps leaves the close view, and works on zoomDistance_ rather than on the
        // close distance shown until then.
        zoomedIn_ = false;
        zoomDistance_ = std::clamp(zoomDistance_ - zoom * zoomStep, minDistance, maxDistance);
    }
    // The toggle leaves zoomDistance_ alone, so a second press goes back to the distance chosen
    // before.
    if (zoomPressed) zoomedIn_ = !zoomedIn_;
}

// Looks at the intent the body took in its last step, so the view aims together with the body and
// takes nothing from the mailbox.
bool FollowCamera::TargetAims() const {
    const auto* control = target->GetComponent<CharacterControl>();
    return control != nullptr && control->LastStepIntent().aim;
}

// With snap set, the pivot jumps to the head and the distance to what the walls allow; otherwise
// both ease over dt, except that the distance shortens at once.
void FollowCamera::Place(float dt, bool snap) {
    engine::Transform& transform = GetTransform();
    // A character's figure glides between its fixed steps; the view follows the figure.
    const auto* character = target->GetComponent<ThirdPersonCharacter>();
    glm::vec3 base = character != nullptr && character->IsActiveAndEnabled()
                         ? character->GetVisualPosition()
                         : target->GetTransform().GetPosition();
    glm::vec3 head = base + kUp * pivotHeight;
    pivot_ = snap ? head : glm::mix(pivot_, head, 1.0f - std::exp(-followSharpness * dt));
    placed_ = true;

    // The engine's euler order (Z, X, then Y): pitch about the local X, heading about world Y.
    glm::quat rotation = glm::angleAxis(glm::radians(yaw_), kUp) *
                         glm::angleAxis(glm::radians(pitch_), glm::vec3(1, 0, 0));
    // Positive pitch looks down: at 12 degrees forward.y is about -0.21, so a lens 4 m back sits
    // about 0.83 m above the orbit's centre.
    glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    glm::vec3 right = rotation * glm::vec3(1, 0, 0);

    // Riding takes precedence over both zoom settings. The aim blend then pulls whichever was
    // chosen toward aimDistance, riding included.
    float wanted = riding ? ridingDistance : zoomedIn_ ? minDistance : zoomDistance_;
    wanted = glm::mix(wanted, aimDistance, aimBlend_);
    glm::vec3 shoulder = pivot_ + right * (aimShoulder * aimBlend_);

    auto* physics = GetWorld().GetSystem<engine::PhysicsSystem>();
    float allowed = wanted;
    if (physics != nullptr) {
        // From the exact head (always in the open) to the orbit's centre, then back to the lens,
        // so neither the lag nor the shoulder offset can carry the lens into a wall.
        engine::RaycastHit hit;
        glm::vec3 toShoulder = shoulder - head;
        float reach = glm::length(toShoulder);
        // When the pivot has caught up and no shoulder offset applies, the two points coincide;
        // the length test skips the sweep and its division by zero.
        if (reach > 1e-4f && physics->SphereCast(head, collisionRadius, toShoulder / reach, hit,
                                                 reach, false, collisionMask)) {
            shoulder = head + toShoulder / reach * std::max(0.0f, hit.distance - kWallGap);
        }
        if (physics->SphereCast(shoulder, collisionRadius, -forward, hit, wanted, false,
                                collisionMask)) {
            // A wall touched at 2 m allows 1.95 m; one nearer than the gap gives 0, never a lens
            // in front of the orbit's centre.
            allowed = std::max(0.0f, hit.distance - kWallGap);
        }
    }
    // Pull in at once, ease back out.
    currentDistance_ =
        snap || allowed < currentDistance_
            ? allowed
            : std::min(allowed, Approach(currentDistance_, allowed, returnSharpness, dt));

    glm::vec3 position = shoulder - forward * currentDistance_;
    float roll = 0;
    if (trauma_ > 0) {
        // Squaring makes the shake die away softly: trauma of 0.5 gives a quarter of the full
        // jolt.
        float jolt = trauma_ * trauma_;
        float t = static_cast<float>(GetWorld().GetTime().time) * 23.0f;
        auto wobble = [t](float lane) {
            // Shifts noise from 0..1 to -1..1. Each lane reads another row of the noise, so
            // sideways, upward and roll movement do not run in step.
            return (engine::Random::PerlinNoise(t, lane) - 0.5f) * 2.0f;
        };
        // Only sideways and up: a jolt toward the wall behind could touch it.
        position += (right * wobble(1.3f) + kUp * wobble(7.9f)) * (shakeAmount * jolt);
        roll = wobble(4.1f) * 3.0f * jolt;
    }
    transform.SetPosition(position);
    // Roll is applied in the lens's own frame about its forward axis, so it tilts the picture
    // without changing where the lens points.
    transform.SetRotation(rotation * glm::angleAxis(glm::radians(roll), glm::vec3(0, 0, 1)));
    if (camera_) camera_->fieldOfView = glm::mix(baseFieldOfView_, aimFieldOfView, aimBlend_);
}

void FollowCamera::OnShake(glm::vec3 origin, float strength) {
    // Distance is measured from the lens, not from the target. With a range of 20, a jolt of
    // strength 0.8 at 5 m has a reach of 0.75 and adds 0.6.
    float away = glm::length(origin - GetTransform().GetPosition());
    float reach = shakeRange > 0 ? std::clamp(1.0f - away / shakeRange, 0.0f, 1.0f) : 0.0f;
    // Jolts add up but stop at 1, which bounds the shake however many arrive together; a negative
    // strength counts as zero and cannot calm a running shake.
    trauma_ = std::min(1.0f, trauma_ + std::max(strength, 0.0f) * reach);
}

}  // namespace kits
