/*
 * Checks how collider layers and collision masks decide what meets what, in contacts, in raycast
 * and overlap queries, and in character movement. The conversions between names, numbers and bits
 * come first, since the masks further down are built with LayerBit. The contact cases set up two
 * colliders, run frames through Settle and then read the zone's ContactLog. The query and
 * character cases share one row of boxes along +Z and call the physics system or the controller
 * directly, without running a frame first.
 */
#include "engine/physics/layers.h"

#include "tests/engine/physics/physics_world_fixture.h"

namespace engine {
namespace {

using test::ContactLog;
using test::Events;

TEST(LayerNamesTest, NamesAndNumbersTurnIntoEachOther) {
    const std::pair<const char*, int> named[] = {
        {"Default", 0}, {"Environment", 1}, {"Player", 2},    {"Enemy", 3}, {"HitZone", 4},
        {"Weapon", 5},  {"Arrow", 6},       {"Companion", 7}, {"Horse", 8}, {"Trigger", 9}};
    for (const auto& [name, layer] : named) {
        EXPECT_EQ(LayerFromName(name), layer) << name;
        EXPECT_EQ(LayerName(layer), name);
    }
    EXPECT_EQ(LayerFromName("player"), std::nullopt);  // names are exact
    // A number that fits in a mask but has no name gives an empty name.
    EXPECT_EQ(LayerName(20), "");
    // Bit 31 is the sign bit of an int, so this valid mask is negative: test a mask against 0 with
    // !=, not with >.
    EXPECT_EQ(LayerBit(31), static_cast<int>(0x80000000u));
    // Numbers outside 0 to 31 give an empty mask; a plain shift by 32 or by -1 would be undefined
    // in C++.
    EXPECT_EQ(LayerBit(32), 0);
    EXPECT_EQ(LayerBit(-1), 0);
}

struct MaskCase {
    const char* name;
    int zoneLayer, zoneMask, visitorLayer, visitorMask;
    bool touches;
};

class ContactMaskTest : public test::PhysicsWorldTest,
                        public testing::WithParamInterface<MaskCase> {};

// A contact needs each side's mask to hold the other's layer; one side alone is not enough.
TEST_P(ContactMaskTest, PairsOnlyWhenBothMasksAgree) {
    const MaskCase& c = GetParam();
    Object& zone = Place("Zone", {0, 0, 0});
    // The box spans -1 to 1 on X and the ball covers 0 to 1, so the two overlap in each case and
    // only the masks decide.
    BoxCollider& zoneBox = AddBox(zone, {2, 2, 2}, /*trigger=*/true);
    zoneBox.layer = c.zoneLayer;
    zoneBox.collisionMask = c.zoneMask;
    auto& log = zone.AddComponent<ContactLog>();
    Object& visitor = Place("Visitor", {0.5f, 0, 0});
    SphereCollider& ball = AddSphere(visitor, 0.5f);
    ball.layer = c.visitorLayer;
    ball.collisionMask = c.visitorMask;
    Settle();
    // Comparing the whole list also catches a second enter event while the ball stays inside over
    // several frames.
    EXPECT_EQ(log.events, c.touches ? Events{"TriggerEnter Visitor"} : Events{});
}

// The two "Ignores" cases each break one side only: a zone that accepts Arrow meets a Weapon whose
// own mask accepts everything, and the reverse. EmptyMask shows that 0 means no layer at all, not
// even Default.
INSTANTIATE_TEST_SUITE_P(
    Masks, ContactMaskTest,
    testing::Values(MaskCase{"Defaults", 0, kAllLayers, 0, kAllLayers, true},
                    MaskCase{"HitZoneMeetsWeapon", Layers::HitZone, LayerBit(Layers::Weapon),
                             Layers::Weapon, LayerBit(Layers::HitZone), true},
                    MaskCase{"ZoneIgnoresTheLayer", Layers::HitZone, LayerBit(Layers::Arrow),
                             Layers::Weapon, kAllLayers, false},
                    MaskCase{"VisitorIgnoresTheZone", Layers::HitZone, kAllLayers, Layers::Weapon,
                             LayerBit(Layers::Enemy), false},
                    MaskCase{"EmptyMask", 0, 0, 0, kAllLayers, false}),
    [](const testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

class QueryMaskTest : public test::PhysicsWorldTest {
  protected:
    QueryMaskTest() {
        // Along +Z: an enemy at 5, a wall (Environment) at 10, a player trigger at 3.
        AddBox(Place("Enemy", {0, 0, 5}), {1, 1, 1}).layer = Layers::Enemy;
        AddBox(Place("Wall", {0, 0, 10}), {1, 1, 1}).layer = Layers::Environment;
        auto& zone = AddBox(Place("Zone", {0, 0, 3}), {1, 1, 1}, /*trigger=*/true);
        zone.layer = Layers::Player;
    }
    // Names the nearest collider along +Z that the mask and the trigger flag let through, or gives
    // "none".
    std::string First(int mask, bool triggers = false) {
        RaycastHit hit;
        if (!Physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit, triggers, mask)) return "none";
        return hit.collider->GetGameObject().GetName();
    }
};

TEST_F(QueryMaskTest, QueriesSeeOnlyTheLayersInTheirMask) {
    EXPECT_EQ(First(kAllLayers), "Enemy");
    // The enemy at 5 stands in front of the wall but does not hide it: a collider outside the mask
    // does not stop the ray.
    EXPECT_EQ(First(LayerBit(Layers::Environment)), "Wall");
    EXPECT_EQ(First(LayerBit(Layers::Player)), "none");  // a trigger, not asked for
    EXPECT_EQ(First(LayerBit(Layers::Player), true), "Zone");
    EXPECT_EQ(First(LayerBit(Layers::Horse)), "none");
    EXPECT_EQ(Physics().OverlapSphere({0, 0, 5}, 6, false, LayerBit(Layers::Enemy)).size(), 1u);
    // Radius 6 around z = 5 reaches the wall's near face at 9.5 and the trigger at 3; the inverted
    // mask drops only the enemy.
    EXPECT_EQ(Physics().OverlapSphere({0, 0, 5}, 6, true, ~LayerBit(Layers::Enemy)).size(), 2u);
}

TEST_F(QueryMaskTest, ALayerOutOfRangeIsReadAsDefault) {
    auto& odd = AddBox(Place("Odd", {0, 0, 1.5f}), {0.5f, 0.5f, 0.5f});
    odd.layer = 40;
    odd.SetEnabled(false);
    odd.SetEnabled(true);  // joins again with the odd layer
    EXPECT_EQ(First(LayerBit(Layers::Default)), "Odd");
}

// The character is blocked only by solids of the layers in its own collision mask.
TEST_F(QueryMaskTest, ACharacterPassesSolidsOutsideItsMask) {
    Object& hero = Place("Hero", {0, 0, 0});
    auto& controller = hero.AddComponent<CharacterController>();
    controller.height = 1;
    controller.radius = 0.3f;
    controller.collisionMask = LayerBit(Layers::Environment);
    controller.Move({0, 0, 12});
    // The wall's near face is at 10 - 0.5 = 9.5, and the character stops its radius of 0.3 short
    // of it, at 9.2 instead of 12.
    EXPECT_NEAR(hero.GetTransform().GetPosition().z, 9.2f,
                2e-3f);  // through the enemy, not the wall
}

}  // namespace
}  // namespace engine
