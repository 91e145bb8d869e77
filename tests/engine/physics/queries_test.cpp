/*
 * Checks the scene queries of the physics system: single and multiple raycasts, linecasts and
 * sphere overlaps. The tests share one row of boxes along +Z with a trigger in front, and a query
 * result is judged mostly by the names of the objects hit. No frames are run, so a query has to
 * see colliders as they were just placed, disabled or deactivated.
 */
#include <algorithm>

#include "tests/engine/physics/physics_world_fixture.h"

namespace engine {
namespace {

class QueriesTest : public test::PhysicsWorldTest {
  protected:
    // The boxes are created out of order, so a nearest-first result cannot come from creation
    // order.
    QueriesTest() {
        // Unit boxes straight ahead along +Z at 5, 10 and 15, and a trigger before them.
        for (float z : {10.0f, 5.0f, 15.0f})
            AddBox(Place("Box" + std::to_string(int(z)), {0, 0, z}), {1, 1, 1});
        AddBox(Place("Zone", {0, 0, 2}), {1, 1, 1}, /*trigger=*/true);
    }
    static std::string NameOf(const RaycastHit& hit) {
        // A hit that was never filled in has no collider and reads as "none".
        return hit.collider ? hit.collider->GetGameObject().GetName() : "none";
    }
};

TEST_F(QueriesTest, RaycastReturnsTheNearestSolid) {
    RaycastHit hit;
    // The direction has length 2 on purpose: the distance must still come out as 4.5 world units,
    // not 2.25.
    ASSERT_TRUE(Physics().Raycast({0, 0, 0}, {0, 0, 2}, 100, hit));
    EXPECT_EQ(NameOf(hit), "Box5");
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_NEAR(glm::length(hit.point - glm::vec3(0, 0, 4.5f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(hit.normal - glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
}

TEST_F(QueriesTest, RaycastSeesTriggersOnlyWhenAsked) {
    RaycastHit hit;
    // The trigger's near face is at 2 - 0.5 = 1.5, ahead of the first solid box.
    ASSERT_TRUE(Physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit, /*includeTriggers=*/true));
    EXPECT_EQ(NameOf(hit), "Zone");
    EXPECT_FLOAT_EQ(hit.distance, 1.5f);
}

struct MissCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
};

// Inherits the row of boxes, so a miss is never due to an empty world.
class RaycastMissTest : public QueriesTest, public testing::WithParamInterface<MissCase> {};

TEST_P(RaycastMissTest, HitsNothing) {
    RaycastHit hit;
    const MissCase& c = GetParam();
    EXPECT_FALSE(Physics().Raycast(c.origin, c.direction, c.maxDistance, hit));
    EXPECT_TRUE(Physics().RaycastAll(c.origin, c.direction, c.maxDistance).empty());
}

// TooShort ends 0.1 before the face at 4.5 and passes through the trigger, so it also relies on
// triggers being left out by default. Beside runs at x = 0.6, past the half width of 0.5. The last
// three rows are unusable input, which must give no hit.
INSTANTIATE_TEST_SUITE_P(Rays, RaycastMissTest,
                         testing::Values(MissCase{"PointingAway", {0, 0, 0}, {0, 0, -1}, 100},
                                         MissCase{"TooShort", {0, 0, 0}, {0, 0, 1}, 4.4f},
                                         MissCase{"Beside", {0.6f, 0, 0}, {0, 0, 1}, 100},
                                         MissCase{"ZeroDirection", {0, 0, 0}, {0, 0, 0}, 100},
                                         MissCase{"NotANumber", {0, 0, 0}, {NAN, 0, 1}, 100},
                                         MissCase{"NegativeRange", {0, 0, 0}, {0, 0, 1}, -1}),
                         [](const testing::TestParamInfo<MissCase>& info) {
                             return info.param.name;
                         });

TEST_F(QueriesTest, RaycastSkipsDisabledAndInactive) {
    // Two separate ways out of the queries: switching off the collider alone, and switching off
    // its whole object.
    world.Find("Box5")->GetComponent<Collider>()->SetEnabled(false);
    world.Find("Box10")->SetActive(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(NameOf(hit), "Box15");
}

TEST_F(QueriesTest, RaycastAllListsEveryHitNearestFirst) {
    auto hits = Physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 100, /*includeTriggers=*/true);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(NameOf(h));
    EXPECT_EQ(names, (std::vector<std::string>{"Zone", "Box5", "Box10", "Box15"}));
}

TEST_F(QueriesTest, LinecastStopsAtItsEnd) {
    RaycastHit hit;
    // Stops 0.1 short of the first box.
    EXPECT_FALSE(Physics().Linecast({0, 0, 0}, {0, 0, 4.4f}, hit));
    // Coming from the far side, the line meets the last box first, at 15.5, so the distance is 4.5
    // and the normal faces back along +Z.
    ASSERT_TRUE(Physics().Linecast({0, 0, 20}, {0, 0, 0}, hit));
    EXPECT_EQ(NameOf(hit), "Box15");
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_NEAR(glm::length(hit.normal - glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
}

TEST_F(QueriesTest, RaycastSeesRotatedBoxes) {
    // A 2x2 box turned 45 degrees about Y shows an edge towards the ray: it reaches sqrt(2).
    AddBox(Place("Turned", {4, 0, 0}, {0, 45, 0}), {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast({0, 0, 0}, {1, 0, 0}, 100, hit));
    EXPECT_EQ(NameOf(hit), "Turned");
    // About 2.586; an unturned box would be hit at 3.
    EXPECT_NEAR(hit.distance, 4 - std::sqrt(2.0f), 1e-4f);
}

TEST_F(QueriesTest, OverlapSphereFindsTouchingColliders) {
    // The facing sides at 5.5 and 9.5 are both 2 away from the centre: radius 2.1 reaches them and
    // 1.9 reaches neither.
    auto found = Physics().OverlapSphere({0, 0, 7.5f}, 2.1f);
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->GetGameObject().GetName());
    // Sorted by name, because the test does not rely on the order of overlap results; as text,
    // "Box10" comes before "Box5".
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Box10", "Box5"}));
    EXPECT_TRUE(Physics().OverlapSphere({0, 0, 7.5f}, 1.9f).empty());
    EXPECT_EQ(Physics().OverlapSphere({0, 0, 2}, 0.1f, /*includeTriggers=*/true).size(), 1u);
    EXPECT_TRUE(Physics().OverlapSphere({0, 0, 2}, 0.1f).empty());
}

}  // namespace
}  // namespace engine
