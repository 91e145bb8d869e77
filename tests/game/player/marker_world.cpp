/*
 * Builds the shared world for the targeting and marker tests. The constructor lays a static floor,
 * makes the player through Body, adds health, character control and the lock-on to it, and keeps
 * pointers for the tests. Body, Enemy and Zone only place objects; Walk is the helper that also
 * advances the world.
 */
#include "marker_world.h"

#include <glm/geometric.hpp>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/layers.h"
#include "kits/controller/character_control.h"
#include "kits/controller/register_controller_types.h"
#include "kits/minimap/register_minimap_types.h"

namespace game::testing {

namespace {

constexpr float kWalkingPace = 3;  // metres a second

}  // namespace

MarkerTest::MarkerTest() {
    kits::RegisterControllerTypes();
    kits::RegisterMinimapTypes();
    engine::Object& ground = world->CreateObject("Ground");
    // The box is 1 thick and centred at -0.5, so its top lies at y = 0.
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    auto& box = ground.AddComponent<engine::BoxCollider>();
    box.size = {100, 1, 100};
    box.isStatic = true;
    box.layer = engine::Layers::Environment;
    player = &Body("Player", "Player", {0, 0, -6});
    auto& health = player->GetGameObject().AddComponent<kits::Health>();
    health.team = kits::Team::Player;
    player->GetGameObject().AddComponent<kits::CharacterControl>();
    lockOn = &player->GetGameObject().AddComponent<kits::LockOnTargeting>();
}

engine::CharacterController& MarkerTest::Body(const std::string& name, const std::string& tag,
                                              glm::vec3 position) {
    engine::Object& root = world->CreateObject(name);
    root.SetTag(tag);
    root.GetTransform().SetPosition(position);
    auto& capsule = root.AddComponent<engine::CharacterController>();
    capsule.radius = 0.35f;
    capsule.height = 1.8f;
    // Half the height of 1.8, which puts the capsule's bottom at the object's origin. A body
    // placed at y = 0 therefore stands on the ground.
    capsule.center = {0, 0.9f, 0};
    capsule.layer = engine::Layers::Player;
    return capsule;
}

engine::Object& MarkerTest::Enemy(const std::string& name, glm::vec3 position) {
    engine::Object& root = world->CreateObject(name);
    root.GetTransform().SetPosition(position);
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    capsule.layer = engine::Layers::Enemy;
    root.AddComponent<kits::Health>().team = kits::Team::Enemy;
    return root;
}

engine::Object& MarkerTest::Zone(const std::string& name, glm::vec3 center, glm::vec3 size) {
    engine::Object& zone = world->CreateObject(name);
    zone.GetTransform().SetPosition(center);
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.size = size;
    // Lets bodies walk through the box instead of being stopped by it.
    box.isTrigger = true;
    box.layer = engine::Layers::Trigger;
    return zone;
}

void MarkerTest::Walk(engine::CharacterController& body, glm::vec3 to) {
    // At 60 frames a second this is 0.05 a frame.
    const float step = kWalkingPace / 60.0f;
    // The cap equals 100 s, or 300 metres of walking, so a blocked body fails the test instead of
    // looping forever.
    for (int frame = 0; frame < 6000; ++frame) {
        glm::vec3 left = to - body.GetTransform().GetPosition();
        left.y = 0;
        const float distance = glm::length(left);
        // Also keeps the division below away from a zero distance.
        if (distance < 1e-3f) return;
        // The last step is cut to what is left, so the body does not overshoot and swing about the
        // goal: with 0.02 to go it moves 0.02, not 0.05.
        body.Move(left * (std::min(step, distance) / distance));
        world->Step();
    }
    ADD_FAILURE() << body.GetGameObject().GetName() << " never got there";
}

}  // namespace game::testing
