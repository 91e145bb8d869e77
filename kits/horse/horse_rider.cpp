/*
 * Moves a player between two states, on foot and in the saddle, and keeps rider, horse and camera
 * agreed on which holds. horse_ here and the rider stored in the Horse are set together in Mount
 * and cleared together in Dismount. OnIntentStep switches state on the mount control and
 * otherwise, in the saddle, passes movement on to the horse's CharacterControl, while Update
 * raises the in-range events on foot. Mount saves the figure's own animator controller for
 * Dismount to restore.
 */
#include "kits/horse/horse_rider.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "kits/controller/character_control.h"
#include "kits/controller/follow_camera.h"
#include "kits/controller/health.h"
#include "kits/controller/player_input.h"
#include "kits/controller/third_person_character.h"
#include "kits/horse/horse.h"

namespace kits {

void HorseRider::Reflect(engine::TypeBuilder<HorseRider>& t) {
    t.Field("mountRange", &HorseRider::mountRange);
    t.Field("mountOnStart", &HorseRider::mountOnStart);
    t.Field("mountOnStartRange", &HorseRider::mountOnStartRange);
    t.Field("dismountReach", &HorseRider::dismountReach);
    t.Field("riderController", &HorseRider::riderController);
    t.Field("seatedBody", &HorseRider::seatedBody);
    t.Field("onMount", &HorseRider::onMount);
    t.Field("onDismount", &HorseRider::onDismount);
    t.Field("onHorseInRange", &HorseRider::onHorseInRange);
    t.Field("onHorseOutOfRange", &HorseRider::onHorseOutOfRange);
    t.Method("Mount", &HorseRider::Mount);
    t.Method("Dismount", &HorseRider::Dismount);
}

void HorseRider::Awake() {
    control_ = GetComponent<CharacterControl>();
    capsule_ = GetComponent<engine::CharacterController>();
    legs_ = GetComponent<ThirdPersonCharacter>();
    animator_ = GetComponentInChildren<engine::Animator>(true);
    if (!control_) {
        engine::LogWarning("{}: no CharacterControl on the rider; he cannot steer a horse",
                           Describe());
    }
    if (seatedBody.Get()) seatedBody->SetEnabled(false);
}

void HorseRider::Start() {
    if (auto* health = GetComponent<Health>()) {
        // A rider killed in the saddle falls off.
        health->onDead.AddListener([this] { Dismount(); });
    }
    if (!mountOnStart) return;
    if (Horse* horse = NearestFreeHorse(mountOnStartRange)) {
        Mount(horse);
    } else {
        engine::LogWarning("{}: no free horse within {} m to start on", Describe(),
                           mountOnStartRange);
    }
}

// A rider without a Health component cannot ride, since his team is read from it.
bool HorseRider::CanRide() const {
    const auto* health = GetComponent<Health>();
    return health && health->team == Team::Player && !health->IsDead() &&
           GetComponent<PlayerInput>() != nullptr;
}

// Compares ground distance, so a difference in height does not count. A horse exactly at range
// qualifies, and of two equally near the one found later wins, because the test is <=. Ridden
// horses and those without a saddle socket are passed over.
Horse* HorseRider::NearestFreeHorse(float range) const {
    const glm::vec3 here = GetTransform().GetPosition();
    Horse* nearest = nullptr;
    float best = range;
    for (Horse* horse : GetWorld().FindObjectsOfType<Horse>()) {
        if (horse->IsRidden() || !horse->SaddleSocket()) continue;
        glm::vec3 to = horse->GetTransform().GetPosition() - here;
        to.y = 0;
        const float distance = glm::length(to);
        if (distance <= best) {
            best = distance;
            nearest = horse;
        }
    }
    return nearest;
}

Horse* HorseRider::NearbyHorse() const {
    return IsMounted() ? nullptr : NearestFreeHorse(mountRange);
}

void HorseRider::Update() {
    if (IsMounted()) {
        // A camera set on the rider after he mounted (a respawn, a cut back to play) stands back
        // too.
        SetCameraRiding(true);
        return;
    }
    // The events fire only when the answer changes. Mount clears horseInRange_, so after getting
    // off near a free horse the prompt is raised anew.
    const bool inRange = CanRide() && NearbyHorse() != nullptr;
    if (inRange == horseInRange_) return;
    horseInRange_ = inRange;
    (inRange ? onHorseInRange : onHorseOutOfRange).Invoke();
}

void HorseRider::OnIntentStep(const ControlIntent& intent, BodyRequests& /*requests*/,
                              float /*dt*/) {
    if (IsMounted()) {
        if (intent.mount) {
            Dismount();
        } else {
            ForwardToHorse(intent);
        }
        return;
    }
    if (intent.mount) {
        if (Horse* horse = NearbyHorse()) Mount(horse);
    }
}

// Call only while mounted: horse_ is used unchecked. The rider's Animator is given the horse's
// speed, since his own legs are switched off.
void HorseRider::ForwardToHorse(const ControlIntent& intent) {
    Horse* horse = horse_.Get();
    if (auto* reins = horse->GetComponent<CharacterControl>()) {
        // Only the legs' part of the intent: the rider's hands stay with his own combat.
        ControlIntent legs;
        legs.move = intent.move;
        legs.sprint = intent.sprint;
        legs.jump = intent.jump;
        reins->Write(legs);
    }
    if (animator_) animator_->SetFloat("speed", horse->GetSpeed());
}

// The checks all come before the first change, so a refused mount leaves rider and horse as they
// were. Already riding returns false without a warning.
bool HorseRider::Mount(Horse* horse) {
    if (!horse) {
        engine::LogWarning("{}: Mount without a horse", Describe());
        return false;
    }
    if (IsMounted()) return false;
    if (!CanRide()) {
        engine::LogWarning(
            "{}: only the player rides horses (a rider on the Player team with "
            "PlayerInput); {} stays free",
            Describe(), horse->GetGameObject().GetPath());
        return false;
    }
    if (horse->IsRidden()) {
        engine::LogWarning("{}: {} already has a rider", Describe(),
                           horse->GetGameObject().GetPath());
        return false;
    }
    engine::Object* socket = horse->SaddleSocket();
    auto* reins = horse->GetComponent<CharacterControl>();
    if (!socket || !reins) {
        engine::LogWarning("{}: {} has no {}; it cannot be ridden", Describe(),
                           horse->GetGameObject().GetPath(),
                           socket ? "CharacterControl" : "saddle");
        return false;
    }
    // Capsule and legs go off before the rider is hung on the socket, so that neither works
    // against the saddle that now carries him.
    if (capsule_) capsule_->SetEnabled(false);
    if (legs_) legs_->SetEnabled(false);
    if (seatedBody.Get()) seatedBody->SetEnabled(true);
    engine::Object& rider = GetGameObject();
    rider.SetParent(socket, false);
    engine::Transform& seat = rider.GetTransform();
    seat.localPosition = glm::vec3(0.0f);
    seat.localRotation = glm::quat(1, 0, 0, 0);
    seat.MarkChanged();
    if (animator_) {
        if (riderController.IsSet()) {
            // Saved only when the controller is really swapped; Dismount puts it back only if it
            // is set.
            footController_ = animator_->controller;
            animator_->controller = riderController;
        } else {
            engine::LogWarning("{}: no riderController; the rider keeps his own animations",
                               Describe());
        }
    }
    // Drops whatever the horse's control held before this rider took the reins.
    reins->Clear();
    horse_ = horse;
    horse->SetRider(this);
    SetCameraRiding(true);
    // Update stops comparing once he is mounted, so the prompt has to be withdrawn here.
    if (horseInRange_) {
        horseInRange_ = false;
        onHorseOutOfRange.Invoke();
    }
    horse->Snort();
    onMount.Invoke();
    return true;
}

// The spot is searched for while he is still in the saddle; then he is unparented and put down,
// and both links between rider and horse are cleared before legs and capsule return. spot can be
// used even when the search fails, as it then holds the left-hand one. onDismount comes last, so
// listeners find him on foot.
void HorseRider::Dismount() {
    Horse* horse = horse_.Get();
    if (!horse) return;
    engine::Object& rider = GetGameObject();
    StandingShape shape;
    // Without a capsule the default shape, radius 0.35 and height 1.8, is tested instead.
    if (capsule_) shape = {capsule_->radius, capsule_->height, capsule_->center};
    glm::vec3 spot;
    if (!FindDismountSpot(GetWorld(), horse->GetGameObject(), rider, shape, dismountReach, &spot)) {
        engine::LogWarning("{}: no free ground beside {}; getting off on its left anyway",
                           Describe(), horse->GetGameObject().GetPath());
    }
    if (seatedBody.Get()) seatedBody->SetEnabled(false);
    rider.SetParent(nullptr, true);
    engine::Transform& stand = rider.GetTransform();
    stand.SetPosition(spot);
    // Only the horse's heading is kept, so any tilt taken over from the saddle is dropped and he
    // stands upright.
    stand.SetEulerAngles({0.0f, horse->GetYaw(), 0.0f});
    if (animator_ && footController_.IsSet()) animator_->controller = footController_;
    if (auto* reins = horse->GetComponent<CharacterControl>()) reins->Clear();
    horse->SetRider(nullptr);
    horse_ = nullptr;
    // The legs come back first: they take up the heading the rider was put down with.
    if (legs_) legs_->SetEnabled(true);
    const auto* health = GetComponent<Health>();
    // A rider killed in the saddle keeps his capsule off.
    if (capsule_ && !(health && health->IsDead())) capsule_->SetEnabled(true);
    SetCameraRiding(false);
    onDismount.Invoke();
}

// Update calls this repeatedly while he rides, so a camera already in the wanted state is left
// alone, as is one with another target.
void HorseRider::SetCameraRiding(bool riding) {
    for (FollowCamera* camera : GetWorld().FindObjectsOfType<FollowCamera>()) {
        if (camera->target.Get() == &GetGameObject() && camera->riding != riding) {
            camera->SetRiding(riding);
        }
    }
}

}  // namespace kits
