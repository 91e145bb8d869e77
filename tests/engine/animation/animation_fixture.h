// A headless world over the animation fixtures (tests/engine/animation/fixtures) with a small
// test figure: Figure (Animator) with the joints "arm" and "leg", and helpers to read angles.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/animation_types.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/reflection/registry.h"
#include "engine/scene/scene_module.h"

namespace animation_test {

inline std::filesystem::path FixtureDir() {
    return std::filesystem::path(DUNMARROW_SOURCE_DIR) / "tests/engine/animation/fixtures";
}

inline engine::WorldOptions FixtureOptions() {
    engine::RegisterAnimationTypes();
    engine::WorldOptions options;
    options.assetsDir = FixtureDir();
    return options;
}

// Rotation about X in degrees of a rotation that has no other part.
inline float PitchOf(const glm::quat& q) {
    return glm::degrees(2 * std::atan2(q.x, q.w));
}
inline float YawOf(const glm::quat& q) {
    return glm::degrees(2 * std::atan2(q.y, q.w));
}

class AnimatedFigure : public ::testing::Test {
  protected:
    AnimatedFigure() {
        engine::InstallSceneModule(world);
        figure = &world.CreateObject("Figure");
        arm = &world.CreateObject("arm", figure);
        leg = &world.CreateObject("leg", figure);
        leg->GetTransform().localPosition = {0, 1, 0};
        animator = &figure->AddComponent<engine::Animator>();
    }

    void Use(const std::string& controllerPath) {
        animator->controller =
            engine::AssetRef<engine::AnimatorController>(controllerPath, &world.GetAssets());
    }
    float ArmPitch() const { return PitchOf(arm->GetTransform().localRotation); }
    float ArmYaw() const { return YawOf(arm->GetTransform().localRotation); }
    // Steps whole frames of 1/60 s.
    void Run(double seconds) { world.RunFrames(static_cast<int>(std::lround(seconds * 60))); }

    engine::World world{FixtureOptions()};
    engine::Object* figure = nullptr;
    engine::Object* arm = nullptr;
    engine::Object* leg = nullptr;
    engine::Animator* animator = nullptr;
};

}  // namespace animation_test
