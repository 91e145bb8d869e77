/*
 * Checks that a collider's world shape follows its object's position, rotation and scale, and that
 * trigger contacts are decided by that shape rather than by a box around it. The shape tests set
 * up one object, call WorldShape and unpack the expected kind with std::get, which throws if
 * another kind comes back. The contact tests place a second object, call Settle, and read the
 * strings gathered by a ContactLog, so each move needs its own Settle before the log is read. The
 * last test looks the collider types up in the registry.
 */
#include "engine/core/log.h"
#include "engine/physics/overlap.h"
#include "engine/physics/physics_types.h"
#include "engine/reflection/registry.h"
#include "tests/engine/physics/physics_world_fixture.h"

namespace engine {
namespace {

using test::ContactLog;
using test::Events;

class ColliderShapesTest : public test::PhysicsWorldTest {};

TEST_F(ColliderShapesTest, BoxTurnsAndScalesWithItsObject) {
    Object& o = Place("Crate", {1, 2, 3}, {0, 90, 0});
    o.GetTransform().localScale = {2, 1, 1};
    auto& box = AddBox(o, {1, 1, 1});
    box.center = {0.5f, 0, 0};
    // The centre offset 0.5 is scaled by 2 to 1 and turned onto -Z, taking {1, 2, 3} to {1, 2, 2}.
    // The half extents, size times scale over 2, stay in the box's own axis order.
    Obb obb = std::get<Obb>(box.WorldShape());
    // Local +X (scaled 2) now points along world -Z.
    EXPECT_NEAR(glm::length(obb.center - glm::vec3(1, 2, 2)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(obb.halfExtents - glm::vec3(1, 0.5f, 0.5f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(obb.axes[0] - glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
}

TEST_F(ColliderShapesTest, SphereGrowsWithTheLargestScale) {
    Object& o = Place("Ball", {0, 0, 0});
    o.GetTransform().localScale = {1, 3, -2};
    // Of the scales 1, 3 and -2 the largest is 3, so 0.5 becomes 1.5.
    Sphere s = std::get<Sphere>(AddSphere(o, 0.5f).WorldShape());
    EXPECT_FLOAT_EQ(s.radius, 1.5f);
}

struct CapsuleCase {
    const char* name;
    int direction;
    // The height of 3 includes both round caps, so the core reaches 3 / 2 - 0.5 = 1 from the
    // centre.
    glm::vec3 expectedTip;  // top end of the core segment
};

class CapsuleDirectionTest : public ColliderShapesTest,
                             public testing::WithParamInterface<CapsuleCase> {};

TEST_P(CapsuleDirectionTest, LiesAlongTheChosenAxis) {
    auto& capsule = Place("Pill", {0, 0, 0}).AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 3;
    capsule.direction = GetParam().direction;
    Capsule c = std::get<Capsule>(capsule.WorldShape());
    EXPECT_NEAR(glm::length(c.b - GetParam().expectedTip), 0.0f, 1e-5f);
    // The capsule is centred on the origin, so its other end is the negated tip and the sum is
    // zero.
    EXPECT_NEAR(glm::length(c.a + GetParam().expectedTip), 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, CapsuleDirectionTest,
    testing::Values(CapsuleCase{"X", 0, {1, 0, 0}}, CapsuleCase{"Y", 1, {0, 1, 0}},
                    CapsuleCase{"Z", 2, {0, 0, 1}}, CapsuleCase{"OutOfRangeIsY", 7, {0, 1, 0}}),
    [](const testing::TestParamInfo<CapsuleCase>& info) { return info.param.name; });

TEST_F(ColliderShapesTest, BadCapsuleDirectionIsReported) {
    LogCapture log;
    Object& later = world.CreateObject("Later");  // the check runs when it wakes
    // Inactive while the component is added, so direction already holds 5 when the object wakes.
    later.SetActive(false);
    later.AddComponent<CapsuleCollider>().direction = 5;
    later.SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Later: CapsuleCollider: direction 5"));
}

TEST_F(ColliderShapesTest, CapsuleAgainstSphereFollowsTheRoundedEnds) {
    Object& pill = Place("Pill", {0, 0, 0});
    auto& capsule = pill.AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 3;
    capsule.direction = 0;
    capsule.isTrigger = true;
    auto& log = pill.AddComponent<ContactLog>();
    Object& ball = Place("Ball", {1.9f, 0, 0});  // reaches 0.1 past the tip along X
    AddSphere(ball, 0.5f);
    Settle();
    EXPECT_EQ(log.events, Events{"TriggerEnter Ball"});
    // Beside the tip on a diagonal, inside the capsule's box but outside its rounded end.
    ball.GetTransform().SetPosition({1.8f, 0.8f, 0});
    // The nearest core end is (1, 0, 0), about 1.13 away, more than the two radii of 0.5 together.
    // The box's corner at (1.5, 0.5) is only 0.42 away, so a box test would keep the contact.
    Settle();
    EXPECT_EQ(log.events, (Events{"TriggerEnter Ball", "TriggerExit Ball"}));
}

TEST_F(ColliderShapesTest, RotatedBoxTriggerUsesItsTurnedShape) {
    Object& zone = Place("Zone", {0, 0, 0}, {0, 45, 0});
    AddBox(zone, {2, 2, 2}, /*trigger=*/true);
    auto& log = zone.AddComponent<ContactLog>();
    // Beyond the unturned face (x = 1), within the turned corner (x = sqrt 2).
    Object& probe = Place("Probe", {1.3f, 0, 0});
    AddSphere(probe, 0.05f);
    Settle();
    EXPECT_EQ(log.events, Events{"TriggerEnter Probe"});
    // Beside the unturned corner, outside the turned face.
    probe.GetTransform().SetPosition({0.9f, 0, 0.9f});
    // Along the turned face's normal the probe is 1.8 / sqrt 2 = 1.27 out, beyond the face at 1 by
    // more than its radius of 0.05.
    Settle();
    EXPECT_EQ(log.events, (Events{"TriggerEnter Probe", "TriggerExit Probe"}));
}

TEST(PhysicsTypesTest, RegisteredWithTheirSceneFields) {
    RegisterPhysicsTypes();
    const Registry& registry = Registry::Get();
    const TypeInfo* collider = registry.Find("Collider");
    ASSERT_NE(collider, nullptr);
    struct Expect {
        const char* type;
        std::vector<const char*> fields;
    };
    for (const Expect& e : std::vector<Expect>{
             {"BoxCollider", {"isTrigger", "enabled", "center", "size"}},
             {"SphereCollider", {"isTrigger", "enabled", "center", "radius"}},
             {"CapsuleCollider",
              {"isTrigger", "enabled", "center", "radius", "height", "direction"}},
             {"CharacterController",
              {"isTrigger", "enabled", "center", "radius", "height", "stepOffset"}}}) {
        const TypeInfo* type = registry.Find(e.type);
        // Must stop the test here, since the lines below dereference type.
        ASSERT_NE(type, nullptr) << e.type;
        EXPECT_TRUE(type->IsA(*collider)) << e.type;
        for (const char* field : e.fields)
            EXPECT_NE(type->FindField(field), nullptr) << e.type << "." << field;
    }
}

}  // namespace
}  // namespace engine
