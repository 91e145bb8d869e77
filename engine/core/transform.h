// Position, rotation and scale of a scene object relative to its parent, with world-space
// accessors. Axes: +X right, +Y up, +Z forward; Euler angles in degrees, applied Z, then X, then Y.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Object;

class Transform {
  public:
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::vec3 GetPosition() const;
    void SetPosition(glm::vec3 worldPosition);
    glm::quat GetRotation() const;
    void SetRotation(glm::quat worldRotation);
    glm::vec3 GetEulerAngles() const;  // each in [0, 360)
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);
    // Product of the scales up the hierarchy (exact without rotated, non-uniform parents).
    glm::vec3 GetLossyScale() const;

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
    glm::vec3 TransformDirection(glm::vec3 localDirection) const;  // rotation only
    glm::vec3 InverseTransformDirection(glm::vec3 worldDirection) const;

    // Turns forward toward the target, keeping up as close to world up as possible.
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});
    // Moves along the object's own axes.
    void Translate(glm::vec3 localOffset);
    // Rotates about the object's own axes.
    void Rotate(glm::vec3 eulerDegrees);

    const Transform* Parent() const { return parent_; }

    // The world's count of transform changes at this transform's last change through a setter
    // above, SetParent or MarkChanged. The physics index refits between steps only what changed
    // since it last looked; code that writes the local fields directly calls MarkChanged when a
    // query in the same frame must see the new place (every fixed step catches up regardless).
    uint64_t ChangeStamp() const { return changeStamp_; }
    void MarkChanged() { changeStamp_ = clock_ ? ++*clock_ : changeStamp_ + 1; }

    static glm::quat EulerToQuat(glm::vec3 degrees);
    static glm::vec3 QuatToEuler(glm::quat rotation);

  private:
    friend class Object;
    friend class World;
    Transform* parent_ = nullptr;
    uint64_t* clock_ = nullptr;  // the owning world's change count
    uint64_t changeStamp_ = 0;
};

}  // namespace engine
