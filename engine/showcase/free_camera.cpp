/*
 * Turns keys and mouse movement into a heading, a pitch and a position. Awake takes the angles
 * from the placed transform, and Update then keeps its own copy of them, writing it back only when
 * there is look input. Looking is handled before moving, so a step follows the view of the same
 * frame.
 */
#include "engine/showcase/free_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace engine {

namespace {

// Just short of straight up or down, where heading would stop meaning anything.
constexpr float kMaxPitch = 89;

// Opposite keys held together cancel out to 0.
float KeyAxis(const InputSystem& input, KeyCode positive, KeyCode negative) {
    return (input.GetKey(positive) ? 1.0f : 0.0f) - (input.GetKey(negative) ? 1.0f : 0.0f);
}

}  // namespace

void FreeCamera::Reflect(TypeBuilder<FreeCamera>& t) {
    t.Field("moveSpeed", &FreeCamera::moveSpeed);
    t.Field("fastMultiplier", &FreeCamera::fastMultiplier);
    t.Field("lookSensitivity", &FreeCamera::lookSensitivity);
    t.Field("keyLookSpeed", &FreeCamera::keyLookSpeed);
}

void FreeCamera::Awake() {
    // Start from the placed view; euler angles read back in [0, 360).
    const glm::vec3 euler = GetTransform().GetEulerAngles();
    yaw_ = euler.y;
    // An angle of 350 means 10 degrees up and must become -10 first; clamped directly, it would
    // turn into 89.
    pitch_ = std::clamp(euler.x > 180 ? euler.x - 360 : euler.x, -kMaxPitch, kMaxPitch);
}

void FreeCamera::Update() {
    const InputSystem& input = InputSystem::Of(GetWorld());
    const float dt = GetWorld().GetTime().unscaledDeltaTime;

    float turn = KeyAxis(input, KeyCode::RightArrow, KeyCode::LeftArrow) * keyLookSpeed * dt;
    // Arrow up looks up, which is a negative pitch.
    float tilt = KeyAxis(input, KeyCode::DownArrow, KeyCode::UpArrow) * keyLookSpeed * dt;
    if (input.GetMouseButton(1)) {
        // Mouse movement is scaled by sensitivity alone, while the key speeds are per second and
        // so need dt.
        turn += input.GetAxis("Mouse X") * lookSensitivity;
        tilt -= input.GetAxis("Mouse Y") * lookSensitivity;
    }
    Transform& transform = GetTransform();
    if (turn != 0 || tilt != 0) {
        yaw_ = std::fmod(yaw_ + turn, 360.0f);
        // fmod keeps the sign of its input, so a heading of -10 is brought back to 350.
        if (yaw_ < 0) yaw_ += 360;
        pitch_ = std::clamp(pitch_ + tilt, -kMaxPitch, kMaxPitch);
        transform.SetEulerAngles({pitch_, yaw_, 0});
    }

    const glm::vec3 move = transform.Forward() * KeyAxis(input, KeyCode::W, KeyCode::S) +
                           transform.Right() * KeyAxis(input, KeyCode::D, KeyCode::A) +
                           glm::vec3(0, 1, 0) * KeyAxis(input, KeyCode::E, KeyCode::Q);
    // Normalizing a zero vector would divide by zero and spoil the position.
    if (move == glm::vec3(0)) return;
    const bool fast = input.GetKey(KeyCode::LeftShift) || input.GetKey(KeyCode::RightShift);
    const float speed = moveSpeed * (fast ? fastMultiplier : 1);
    // Diagonals are no faster than straight lines.
    transform.SetPosition(transform.GetPosition() + glm::normalize(move) * speed * dt);
}

}  // namespace engine
