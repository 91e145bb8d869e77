// The fighting parts on the real body: the lock-on turns it, a swing slows its walk and lands.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/capsule_collider.h"
#include "kits/controller/item_manager.h"
#include "kits/controller/lock_on_targeting.h"
#include "kits/controller/melee_combat.h"
#include "tests/kits/controller/body_world.h"

namespace kits::test {
namespace {

class CombatWithBodyTest : public BodyWorld {
  protected:
    // The figure is placed under the body before the fighting parts are added. Slot 4, the sword,
    // is then held for a second so that drawing it does not run into the test.
    CombatWithBodyTest() {
        world.Instantiate(engine::AssetRef<engine::Prefab>("prefabs/figures/warrior.prefab.json",
                                                           &world.GetAssets()),
                          {0, 0, 0}, glm::quat(1, 0, 0, 0), &body);
        items = &body.AddComponent<ItemManager>();
        melee = &body.AddComponent<MeleeCombat>();
        lock = &body.AddComponent<LockOnTargeting>();
        ControlIntent arm;
        arm.equipSlot = 4;
        Hold(arm, 1);
    }
    // Makes a standing target whose feet are at the given point: a capsule 1.8 m high centred 0.9
    // m up. The 1000 points of health let it outlive a blow, so the damage shows as a lower
    // number.
    Health& Foe(glm::vec3 at) {
        engine::Object& foe = world.CreateObject("Foe");
        foe.GetTransform().SetPosition(at);
        auto& capsule = foe.AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        capsule.layer = engine::Layers::Enemy;
        auto& health = foe.AddComponent<Health>();
        health.team = Team::Enemy;
        health.maxHealth = 1000;
        return health;
    }
    ItemManager* items = nullptr;
    MeleeCombat* melee = nullptr;
    LockOnTargeting* lock = nullptr;
};

TEST_F(CombatWithBodyTest, TheLockOnTurnsTheBodyToItsTarget) {
    Health& foe = Foe({3, 0, 1.5f});
    ControlIntent press;
    press.lockOn = true;
    Hold(press, 0.1);
    ASSERT_EQ(lock->CurrentTarget(), &foe);
    // The button is released here, so the lock has to last on its own while the body turns.
    Hold(ControlIntent{}, 1.5);
    glm::vec3 forward = body.GetTransform().Forward();
    // Compares directions on the ground plane only. A dot product above 0.98 means within about 11
    // degrees; a body still facing +z would give 0.45, as the foe stands 63 degrees to the side.
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(forward.x, 0, forward.z)),
                       glm::normalize(glm::vec3(3, 0, 1.5f))),
              0.98f);
}

TEST_F(CombatWithBodyTest, ASwingSlowsTheWalkAndStrikesTheFoeAhead) {
    Health& foe = Foe({0, 0, 2.2f});
    ControlIntent walk = Moving(0, 1);
    // A short run-up, so that the start from standing does not lower the distance measured next.
    Hold(walk, 0.2);
    const float before = Position().z;
    Hold(walk, 0.3);
    const float walked = Position().z - before;
    // Pressed for 0.05 s and then released, which must count as one swing even though the walk
    // goes on.
    walk.lightAttack = true;
    Hold(walk, 0.05);
    walk.lightAttack = false;
    const float start = Position().z;
    // The same 0.3 s as the free walk, so the two distances compare directly: after 0.9 m of free
    // walking, less than 0.54 m is allowed here.
    Hold(walk, 0.3);
    EXPECT_LT(Position().z - start, walked * 0.6f) << "the walk did not slow during the swing";
    Hold(ControlIntent{}, 1);
    EXPECT_EQ(melee->SwingCount(), 1);
    EXPECT_LT(foe.GetCurrentHealth(), 1000);
}

}  // namespace
}  // namespace kits::test
