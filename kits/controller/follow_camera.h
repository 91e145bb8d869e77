// The third-person view: orbits its target by the look controls, zooms, never looks through a
// wall (a sphere swept from the target's head stops it short of solid scenery), closes in over
// the shoulder while the target aims, stands back farther while riding, and shakes on heavy
// blows near it. It goes on the camera object.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace kits {

class FollowCamera : public engine::Component {
  public:
    // The object followed; when empty at start, the first object tagged "Player".
    engine::Ref<engine::Object> target;
    // Height of the orbit's centre above the target's origin.
    float pivotHeight = 1.6f;
    float distance = 4.2f;
    float minDistance = 1.6f;
    float maxDistance = 8;
    // Distance while the target rides (the horse kit switches `riding`).
    float ridingDistance = 6.5f;
    bool riding = false;
    // Degrees per look unit, and the pitch range (positive looks down).
    float sensitivity = 2.5f;
    bool invertY = false;
    float minPitch = -35;
    float maxPitch = 70;
    // Metres per scroll unit; the zoom control toggles between `distance` and minDistance.
    float zoomStep = 0.6f;
    // Aiming: distance, shoulder offset to the right and the narrower field of view.
    float aimDistance = 1.7f;
    float aimShoulder = 0.55f;
    float aimFieldOfView = 38;
    // How quickly the view follows the target, pulls back after an obstruction and blends into
    // aim (per second).
    float followSharpness = 14;
    float returnSharpness = 4;
    float aimSharpness = 10;
    // Radius of the swept sphere that keeps the lens off walls, and the layers it sees.
    float collisionRadius = 0.28f;
    int collisionMask = 3;  // Default and Environment
    // Shake: metres of jolt for a strength-1 blow at the camera, how far a blow is felt, and
    // how fast a shake dies away (per second).
    float shakeAmount = 0.35f;
    float shakeRange = 25;
    float shakeDecay = 2.5f;

    static void Reflect(engine::TypeBuilder<FollowCamera>& t);

    void SetTarget(engine::Object* newTarget);
    void SetRiding(bool isRiding) { riding = isRiding; }
    // Puts the view straight behind the target now, without easing (after spawning or a cut).
    void SnapBehindTarget();
    float GetYaw() const { return yaw_; }
    float GetPitch() const { return pitch_; }
    float CurrentDistance() const { return currentDistance_; }

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void ReadControls();
    bool TargetAims() const;
    void Place(float dt, bool snap);
    void OnShake(glm::vec3 origin, float strength);

    engine::Ref<engine::Camera> camera_;
    float baseFieldOfView_ = 60;
    float yaw_ = 0;
    float pitch_ = 12;
    float currentDistance_ = 4.2f;
    float aimBlend_ = 0;
    bool zoomedIn_ = false;
    float zoomDistance_ = 4.2f;
    glm::vec3 pivot_{0.0f};
    bool placed_ = false;
    float trauma_ = 0;
    uint64_t shakeToken_ = 0;
    bool shakeListening_ = false;
};

}  // namespace kits
