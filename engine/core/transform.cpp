/*
 * Stores a place, rotation and scale relative to a parent and works out world values by walking up
 * the parent chain on each call, with nothing cached. World setters convert into the parent's
 * space, write the local field and then call MarkChanged, so readers of ChangeStamp notice the
 * move. Rotations are kept as quaternions; Euler angles are converted on the way in and out.
 */
#include "engine/core/transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

float Wrap360(float degrees) {
    // fmod keeps the sign of its input: -450 gives -90, which the next line lifts to 270.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // fmod of a value just below 0 can round up to exactly 360.
    return d >= 360.0f ? 0.0f : d;
}

}  // namespace

glm::quat Transform::EulerToQuat(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::QuatToEuler(glm::quat rotation) {
    // rotation = Ry * Rx * Rz; m[c][r] is column c, row r.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // This element is sin(x). Rounding can push it just past 1, where asin would return
    // not-a-number.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y;
    float z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; keep it in yaw.
        z = 0;
        // At the pole the matrix holds a single angle, y - z looking down (x = 90) or y + z
        // looking up. Yaw 50 with roll 20 at x = 90 reads back as yaw 30, roll 0: other numbers,
        // same rotation.
        y = sx > 0 ? std::atan2(m[1][0], m[0][0]) : std::atan2(-m[1][0], m[0][0]);
    }
    const glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    return {Wrap360(degrees.x), Wrap360(degrees.y), Wrap360(degrees.z)};
}

glm::mat4 Transform::LocalMatrix() const {
    // Each factor is multiplied on the right, so a point is scaled first, then rotated, then
    // moved.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::LocalToWorld() const {
    return parent_ ? parent_->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

// Needs a non-zero scale on each axis up the chain; a zero leaves the matrix without an inverse.
glm::mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

glm::vec3 Transform::GetPosition() const {
    // The parent's scale counts too: local x 2 under an unrotated parent at x 10 with scale 3
    // lands at 16.
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(glm::vec3 worldPosition) {
    localPosition = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
    MarkChanged();
}

glm::quat Transform::GetRotation() const {
    return parent_ ? parent_->GetRotation() * localRotation : localRotation;
}

void Transform::SetRotation(glm::quat worldRotation) {
    localRotation = glm::normalize(parent_ ? glm::inverse(parent_->GetRotation()) * worldRotation
                                           : worldRotation);
    MarkChanged();
}

glm::vec3 Transform::GetEulerAngles() const {
    return QuatToEuler(GetRotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::GetLocalEulerAngles() const {
    return QuatToEuler(localRotation);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    localRotation = EulerToQuat(degrees);
    MarkChanged();
}

glm::vec3 Transform::GetLossyScale() const {
    return parent_ ? parent_->GetLossyScale() * localScale : localScale;
}

glm::vec3 Transform::Forward() const {
    return GetRotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return GetRotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return GetRotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(glm::vec3 localPoint) const {
    return glm::vec3(LocalToWorld() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const {
    return glm::vec3(WorldToLocal() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 localDirection) const {
    return GetRotation() * localDirection;
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 worldDirection) const {
    return glm::inverse(GetRotation()) * worldDirection;
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    const glm::vec3 offset = worldTarget - GetPosition();
    // Closer than a millionth of a unit there is no usable direction to normalize, so the rotation
    // stays as it was.
    if (glm::dot(offset, offset) < 1e-12f) return;
    const glm::vec3 forward = glm::normalize(offset);
    glm::vec3 up = glm::normalize(worldUp);
    // Straight along the up axis: any right vector will do, pick one that is stable.
    if (std::abs(glm::dot(forward, up)) > 0.99999f) up = glm::vec3(0, 0, forward.y > 0 ? -1 : 1);
    // Y x Z = X, so up x forward is right. With the substitute up, looking straight up or straight
    // down both give +X.
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    const glm::vec3 trueUp = glm::cross(forward, right);
    SetRotation(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

// The offset is rotated but not scaled, so its length is in world units.
void Transform::Translate(glm::vec3 localOffset) {
    SetPosition(GetPosition() + TransformDirection(localOffset));
}

void Transform::Rotate(glm::vec3 eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    localRotation = glm::normalize(localRotation * EulerToQuat(eulerDegrees));
    MarkChanged();
}

}  // namespace engine
