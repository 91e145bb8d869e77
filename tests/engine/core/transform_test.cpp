/*
 * Checks rotation, parenting and movement of Transform against poses worked out by hand. Most
 * comparisons go through ExpectNear, because the results come from float trigonometry. Unrotated,
 * an object looks along +Z with +X to its right.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace engine {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    // Compares by distance between the two points, so the tolerance covers all three axes
    // together.
    EXPECT_LT(glm::length(actual - expected), tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

TEST(Transform, AxesFollowRotation) {
    Transform t;
    t.SetEulerAngles({0, 90, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    ExpectNear(t.Right(), {0, 0, -1});
    ExpectNear(t.Up(), {0, 1, 0});
    t.SetEulerAngles({90, 0, 0});
    ExpectNear(t.Forward(), {0, -1, 0});  // a positive pitch looks down
}

TEST(Transform, EulerRoundTrip) {
    // Directions are compared instead of angles, because several Euler triples can describe one
    // rotation. At pitch 90 and 270, yaw and roll turn about the same axis and cannot be told
    // apart.
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 5, 180), glm::vec3(0, 270, 45),
                        glm::vec3(90, 30, 0), glm::vec3(270, 0, 0)}) {
        Transform t;
        t.SetEulerAngles(e);
        Transform back;
        back.SetEulerAngles(t.GetEulerAngles());
        ExpectNear(back.Forward(), t.Forward());
        ExpectNear(back.Up(), t.Up());
    }
    Transform t;
    // Angles read back wrapped into one turn: -30 + 360 = 330 and 400 - 360 = 40.
    t.SetEulerAngles({-30, 400, 0});
    ExpectNear(t.GetEulerAngles(), {330, 40, 0}, 1e-3f);
}

TEST(Transform, HierarchyComposesAndKeepsWorldPoseWhenReparented) {
    World world;
    Object& parent = world.CreateObject("Parent");
    Object& child = world.CreateObject("Child", &parent);
    parent.GetTransform().localPosition = {10, 0, 0};
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().localScale = {2, 2, 2};
    child.GetTransform().localPosition = {0, 0, 1};
    // Scale applies first, then rotation, then position: (0,0,1) becomes (0,0,2), turns to (2,0,0)
    // and lands on (12,0,0).
    ExpectNear(child.GetTransform().GetPosition(), {12, 0, 0});
    ExpectNear(parent.GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    // Without a second argument the world pose is kept, so the former world values become the
    // local ones.
    child.SetParent(nullptr);
    ExpectNear(child.GetTransform().localPosition, {12, 0, 0});
    ExpectNear(child.GetTransform().localScale, {2, 2, 2});
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});

    // Passing false keeps the local values instead, and the world pose changes.
    child.SetParent(&parent, false);
    ExpectNear(child.GetTransform().localPosition, {12, 0, 0});
}

TEST(Transform, SetPositionUnderParentAndTranslateRotateLookAt) {
    World world;
    Object& parent = world.CreateObject("Parent");
    Object& child = world.CreateObject("Child", &parent);
    parent.GetTransform().localPosition = {0, 5, 0};
    child.GetTransform().SetPosition({1, 1, 1});
    ExpectNear(child.GetTransform().localPosition, {1, -4, 1});

    Transform& t = child.GetTransform();
    t.SetRotation(glm::quat(1, 0, 0, 0));
    t.Rotate({0, 90, 0});
    // Translate moves along the object's own axes: after the 90 degree yaw its Z axis points to
    // +X, so x goes from 1 to 3.
    t.Translate({0, 0, 2});
    ExpectNear(t.GetPosition(), {3, 1, 1});

    t.LookAt({3, 1, -9});
    ExpectNear(t.Forward(), {0, 0, -1});
    ExpectNear(t.Up(), {0, 1, 0});
    t.LookAt({3, 11, 1});  // straight up: still a valid rotation
    ExpectNear(t.Forward(), {0, 1, 0});
}

}  // namespace
}  // namespace engine
