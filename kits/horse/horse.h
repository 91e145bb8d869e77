// A ridable horse's body: reads its own CharacterControl like any character, walks, trots and
// gallops by the stick and the sprint control, turns on a circle that widens with speed (it
// pivots only from a standstill), leaps when asked at speed and rears when asked standing. It
// drives the horse figure's Animator, beats its hooves on the ground as the cycles put them
// down, kicks up dust at a gallop and carries its rider on the saddle socket.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/prefab.h"
#include "kits/controller/figure_glide.h"
#include "kits/controller/intent_reader.h"
#include "kits/horse/horse_gait.h"

namespace engine {
class Animator;
class CharacterController;
class Object;
struct AnimationEvent;
}  // namespace engine

namespace kits {

class HorseRider;

class Horse : public engine::Component, public IntentReader {
  public:
    // Ground speeds (m/s) the figure's cycles are authored for: the stick's tilt asks for a walk
    // up to a trot at full tilt, the sprint control for a gallop.
    float walkSpeed = 1.7f;
    float trotSpeed = 3.6f;
    float gallopSpeed = 9.0f;
    // Stick tilt below which the horse is not asked to move, and the tilt of a plain walk.
    float stickDeadZone = 0.1f;
    float walkTilt = 0.5f;
    // m/s² gaining speed and shedding it.
    float acceleration = 4;
    float braking = 7;
    // Radius of the tightest circle at a walk and at a gallop (metres, widening in between), the
    // turn on the spot from a standstill (degrees per second), and how hard it steers toward the
    // wanted heading (per second).
    float walkTurnRadius = 1.6f;
    float gallopTurnRadius = 9;
    float standingTurnRate = 45;
    float steering = 4;
    // Asked to go more than this far round (degrees), the horse drops to a walk to turn.
    float reverseAngle = 110;
    float gravity = 20;
    // A leap from at least a trot, this high; asked standing, it rears instead for rearTime.
    float jumpHeight = 1.1f;
    float rearTime = 2.2f;
    // Hoofbeats, one per footfall in turn, at a volume per gait (walk, trot, gallop).
    std::vector<std::string> hoofSounds{"audio/sfx/hoof_1.wav", "audio/sfx/hoof_2.wav",
                                        "audio/sfx/hoof_3.wav", "audio/sfx/hoof_4.wav"};
    std::vector<float> hoofVolumes{0.3f, 0.42f, 0.55f};
    std::string neighSound = "audio/sfx/horse_neigh.wav";
    std::string snortSound = "audio/sfx/horse_snort.wav";
    float voiceVolume = 0.8f;
    // Dust kicked up by every other footfall at a gallop, removed after dustLifetime seconds.
    engine::AssetRef<engine::Prefab> hoofDust;
    float dustLifetime = 2;
    // Where a rider's root sits; when empty, the figure's "body/saddle/rider".
    engine::Ref<engine::Object> saddle;

    static void Reflect(engine::TypeBuilder<Horse>& t);

    int StepOrder() const override { return kMovesBody; }
    void OnIntentStep(const ControlIntent& intent, BodyRequests& requests, float dt) override;

    void Neigh();
    void Snort();
    // Rears now when standing and not already rearing; returns whether it did.
    bool Rear();

    HorseGait GetGait() const { return GaitAtSpeed(speed_, walkSpeed, trotSpeed, gallopSpeed); }
    // Forward ground speed of the last step, m/s.
    float GetSpeed() const { return speed_; }
    glm::vec3 GetVelocity() const { return velocity_; }
    // Heading in degrees (0 along +z, 90 along +x).
    float GetYaw() const { return yaw_; }
    bool IsAirborne() const { return airborne_; }
    bool IsRearing() const { return rearLeft_ > 0; }
    // The fastest the heading may turn at `speed`, degrees per second: the turning circle at
    // speed, the pivot when standing.
    float TurnRateLimit(float speed) const;
    float TurnRadiusAt(float speed) const;

    engine::Object* SaddleSocket() const;
    HorseRider* GetRider() const { return rider_.Get(); }
    bool IsRidden() const { return rider_.Get() != nullptr; }
    // Kept by HorseRider as it mounts and dismounts.
    void SetRider(HorseRider* rider);

  protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    float WantedSpeed(const ControlIntent& intent) const;
    void Steer(const ControlIntent& intent, float dt);
    void OnFigureEvent(const engine::AnimationEvent& event);
    void Hoofbeat();

    engine::Ref<engine::CharacterController> controller_;
    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::Object> socket_;
    engine::Ref<HorseRider> rider_;
    uint64_t animationToken_ = 0;
    bool listening_ = false;

    float speed_ = 0;
    glm::vec3 velocity_{0.0f};
    float verticalSpeed_ = 0;
    float yaw_ = 0;
    bool airborne_ = false;
    float rearLeft_ = 0;
    int hoofbeat_ = 0;
    // The figure (and the rider on its saddle) glides between the body's steps.
    FigureGlide glide_;
};

}  // namespace kits
