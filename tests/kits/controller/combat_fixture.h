// A headless world with the shipped assets, warrior figures that fight and plain targets that
// count what strikes them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layers.h"
#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/prefab.h"
#include "kits/controller/character_control.h"
#include "kits/controller/health.h"
#include "kits/controller/hit_receiver.h"
#include "kits/controller/item_manager.h"
#include "kits/controller/lock_on_targeting.h"
#include "kits/controller/melee_combat.h"
#include "kits/controller/register_controller_types.h"
#include "kits/controller/shooter_manager.h"

namespace kits::test {

// Remembers every hit its object receives, whichever side it came from.
class HitRecorder : public engine::Component, public HitReceiver {
  public:
    // Entry i here and entry i of times describe the same hit.
    std::vector<HitInfo> hits;
    std::vector<double> times;
    // Optional; called after the hit is stored, so a test can look at the world at the moment of
    // the blow and already find the hit in the list.
    std::function<void(const HitInfo&)> onReceive;
    void ReceiveHit(const HitInfo& hit) override {
        hits.push_back(hit);
        // World time and not wall-clock time, so gaps between hits can be compared with game
        // timings.
        times.push_back(GetWorld().GetTime().time);
        if (onReceive) onReceive(hit);
    }
};

// Shortcuts to the parts of one spawned warrior. The world owns the objects, so the pointers are
// good only while root lives.
struct Fighter {
    engine::Object* root = nullptr;
    CharacterControl* control = nullptr;
    Health* health = nullptr;
    ItemManager* items = nullptr;
    MeleeCombat* melee = nullptr;
    ShooterManager* shooter = nullptr;
    LockOnTargeting* lockOn = nullptr;
    engine::Animator* animator = nullptr;
    HitRecorder* recorder = nullptr;
};

// The same kind of shortcuts for a body that can be hurt but has no control, items or animator.
struct Target {
    engine::Object* root = nullptr;
    Health* health = nullptr;
    HitRecorder* recorder = nullptr;
};

inline engine::WorldOptions AssetOptions() {
    engine::WorldOptions options;
    options.assetsDir = std::filesystem::path(DUNMARROW_SOURCE_DIR) / "assets";
    // A fixed seed, so that random choices come out the same on every run.
    options.seed = 7;
    return options;
}

class CombatWorldTest : public ::testing::Test {
  protected:
    // Runs before the member initialisers of derived fixtures, so that a member such as a fighter
    // can already be spawned with the types registered.
    CombatWorldTest() {
        engine::RegisterEngineTypes();
        RegisterControllerTypes();
        engine::AddDefaultSystems(world);
    }

    // Turns about the upright axis: 0 keeps facing +Z, 90 faces +X and 180 faces -Z.
    static glm::quat Yaw(float degrees) {
        return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
    }

    // A warrior figure with the fighting parts and a body collider, facing `yawDegrees` (0: +Z).
    Fighter SpawnFighter(const std::string& name, glm::vec3 position, float yawDegrees, Team team) {
        Fighter f;
        f.root = &world.Instantiate(engine::AssetRef<engine::Prefab>(
                                        "prefabs/figures/warrior.prefab.json", &world.GetAssets()),
                                    position, Yaw(yawDegrees));
        f.root->SetName(name);
        auto& body = f.root->AddComponent<engine::CapsuleCollider>();
        body.radius = 0.3f;
        body.height = 1.8f;
        // Half the height, so the capsule stands on the object's origin and reaches from 0 to 1.8.
        body.center = {0, 0.9f, 0};
        // Any team other than Player lands on the enemy layer, a neutral one included if a test
        // asks for it.
        body.layer = team == Team::Player ? engine::Layers::Player : engine::Layers::Enemy;
        f.health = &f.root->AddComponent<Health>();
        f.health->team = team;
        // Sits beside the fighter's own parts and only takes notes; blocking and damage still go
        // their usual way.
        f.recorder = &f.root->AddComponent<HitRecorder>();
        f.control = &f.root->AddComponent<CharacterControl>();
        f.items = &f.root->AddComponent<ItemManager>();
        f.melee = &f.root->AddComponent<MeleeCombat>();
        f.shooter = &f.root->AddComponent<ShooterManager>();
        f.lockOn = &f.root->AddComponent<LockOnTargeting>();
        // The one part that comes with the prefab and is not added here; null if the prefab's root
        // had none.
        f.animator = f.root->GetComponent<engine::Animator>();
        return f;
    }

    // An upright capsule the size of a man, with health on `team` and a recorder.
    Target SpawnTarget(const std::string& name, glm::vec3 position, Team team,
                       float radius = 0.3f) {
        Target t;
        t.root = &world.CreateObject(name);
        t.root->GetTransform().SetPosition(position);
        auto& body = t.root->AddComponent<engine::CapsuleCollider>();
        body.radius = radius;
        body.height = 1.8f;
        body.center = {0, 0.9f, 0};
        body.layer = team == Team::Player ? engine::Layers::Player : engine::Layers::Enemy;
        t.health = &t.root->AddComponent<Health>();
        t.health->team = team;
        t.recorder = &t.root->AddComponent<HitRecorder>();
        return t;
    }

    // Writes a fresh intent with just this button set. Held controls go back to their defaults
    // with it: pressing an attack this way also lets go of a block written earlier.
    static void Press(Fighter& f, bool ControlIntent::*button) {
        ControlIntent intent;
        intent.*button = true;
        f.control->Write(intent);
    }

    void Seconds(double s) { world.RunSeconds(s); }

    // Runs frames until the animator shows `state` (at most `limit` seconds); false if it never
    // does.
    bool RunUntilState(Fighter& f, const std::string& state, double limit = 2) {
        // The limit is in world time and so does not depend on how fast the test machine is.
        double end = world.GetTime().time + limit;
        while (world.GetTime().time < end) {
            // A frame runs before each look, so a state that is already showing must last through
            // one more frame to count.
            world.RunFrames(1);
            if (f.animator->GetCurrentStateName() == state) return true;
        }
        return false;
    }

    // Equips by the intent's slot number and waits until the draw is over.
    void Arm(Fighter& f, int slot) {
        ControlIntent intent;
        intent.equipSlot = static_cast<int8_t>(slot);
        f.control->Write(intent);
        // A fixed wait; the shown item is not checked here, so a test that depends on it should
        // assert it.
        Seconds(1);
    }

    // Built before the constructor's body runs, with the asset folder already chosen.
    engine::World world{AssetOptions()};
};

}  // namespace kits::test
