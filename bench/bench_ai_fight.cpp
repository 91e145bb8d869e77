// Fifty AI fighters in one fight on a walled field with a navigation mesh: 25 raiders against
// 24 companions and their leader. Each frame every fighter senses (sight lines through the
// physics index, hearing), plans and steers along the mesh, circles, takes attack turns and
// presses its attacks; the timed frame is the whole world step, so the figure is the AI's cost
// per frame together with the bodies it drives.
#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/runtime/engine_types.h"
#include "kits/controller/ai/ai_fighter.h"
#include "kits/controller/ai/attack_coordinator.h"
#include "kits/controller/character_control.h"
#include "kits/controller/health.h"
#include "kits/controller/intent_reader.h"
#include "kits/controller/register_controller_types.h"

namespace {

// Carries out the walk and the turn the AI asks for, sliding along walls; swings do nothing.
class WalkingBody : public engine::Component, public kits::IntentReader {
  public:
    int StepOrder() const override { return kMovesBody; }
    void OnIntentStep(const kits::ControlIntent& intent, kits::BodyRequests&, float dt) override {
        float pace = intent.sprint ? 6.0f : 4.0f;
        glm::vec3 motion(intent.move.x * pace * dt, 0, intent.move.y * pace * dt);
        GetComponent<engine::CharacterController>()->Move(motion);
        glm::vec3 face = glm::length(intent.aimDirection) > 1e-3f ? intent.aimDirection : motion;
        face.y = 0;
        if (glm::length(face) > 1e-4f) {
            GetTransform().LookAt(GetTransform().GetPosition() + glm::normalize(face));
        }
    }
};

void Box(engine::World& world, glm::vec3 center, glm::vec3 size) {
    engine::Object& object = world.CreateObject("Box");
    object.GetTransform().SetPosition(center);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isStatic = true;
    box.layer = engine::Layers::Environment;
}

void Fighter(engine::World& world, glm::vec3 position, kits::Team team, bool leader) {
    engine::Object& object = world.CreateObject(leader ? "Player" : "Fighter");
    if (leader) object.SetTag("Player");
    object.GetTransform().SetPosition(position);
    object.GetTransform().LookAt(position + glm::vec3(0, 0, team == kits::Team::Player ? 1 : -1));
    auto& capsule = object.AddComponent<engine::CharacterController>();
    capsule.radius = 0.35f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    capsule.layer = team == kits::Team::Player ? engine::Layers::Player : engine::Layers::Enemy;
    capsule.collisionMask = engine::LayerBit(engine::Layers::Environment);
    object.AddComponent<kits::CharacterControl>();
    object.AddComponent<kits::Health>().team = team;
    object.AddComponent<WalkingBody>();
    object.AddComponent<kits::AIFighter>();
}

void BM_AIFight50(benchmark::State& state) {
    engine::RegisterEngineTypes();
    kits::RegisterControllerTypes();
    engine::World world;
    world.AddSystem<engine::PhysicsSystem>();
    engine::InstallNavigationModule(world);
    Box(world, {0, -0.5f, 0}, {80, 1, 80});
    for (int i = -2; i <= 2; ++i) Box(world, {i * 9.0f, 1.5f, 0}, {3, 3, 0.6f});
    engine::NavigationSystem::BuildNow(world);
    for (int i = 0; i < 25; ++i) {
        float x = (i % 5 - 2) * 3.0f;
        float row = static_cast<float>(i / 5) * 2.5f;
        Fighter(world, {x, 0, 5 + row}, kits::Team::Enemy, false);
        Fighter(world, {x + 1.2f, 0, -5 - row}, kits::Team::Player, i == 0);
    }
    // Into the thick of it before the clock starts: everyone has a target and is closing in.
    world.RunSeconds(3);
    for (auto _ : state) world.Step();
    int fighting = 0;
    for (auto* ai : world.FindObjectsOfType<kits::AIFighter>())
        fighting += ai->GetTarget() != nullptr;
    state.counters["fighting"] = fighting;
    state.SetLabel("AI with a bench walking body (no melee)");
}
BENCHMARK(BM_AIFight50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
