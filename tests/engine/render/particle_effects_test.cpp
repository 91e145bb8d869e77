// The effect prefabs under assets/prefabs/effects, as the game spawns them.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/reflection/registry.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/prefab.h"

namespace engine {
namespace {

// One row of the suite: prefab is the file name without folder or extension, and oneShot says
// whether the effect must have died out three seconds later or still be burning.
struct Effect {
    const char* prefab;
    bool oneShot;
    ParticleBlend blend;
};

class EffectPrefabs : public ::testing::Test {
  protected:
    // The world member is built by its initialiser before this body runs, so it already exists
    // when the types are registered and the default systems are added to it.
    EffectPrefabs() {
        RegisterEngineTypes();
        AddDefaultSystems(world);
    }
    // The default rotation is the identity: glm's quaternion constructor takes w first.
    Object& Spawn(const std::string& name, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
        AssetRef<Prefab> prefab("prefabs/effects/" + name + ".prefab.json", &world.GetAssets());
        return world.Instantiate(prefab, {3, 1, -2}, rotation);
    }
    static int Count(Object& effect) {
        int count = 0;
        for (auto* system : effect.GetComponentsInChildren<ParticleSystem>()) {
            count += system->ParticleCount();
        }
        return count;
    }
    // One living system is enough, so a one-shot with several systems counts as ended only when
    // the last of them has died.
    static bool Alive(Object& effect) {
        for (auto* system : effect.GetComponentsInChildren<ParticleSystem>()) {
            if (system->IsAlive()) return true;
        }
        return false;
    }

    // The options are filled in a lambda called on the spot, and the fixed seed gives each test
    // the same starting point for its random draws.
    World world{[] {
        WorldOptions options;
        options.assetsDir = DUNMARROW_SOURCE_DIR "/assets";
        options.seed = 5;
        return options;
    }()};
};

class ParticleEffects : public EffectPrefabs, public ::testing::WithParamInterface<Effect> {};

TEST_P(ParticleEffects, ShowsAtOnceAndOneShotsEndWhileLoopsKeepBurning) {
    Object& effect = Spawn(GetParam().prefab);
    ASSERT_NE(effect.GetComponent<ParticleSystem>(), nullptr);
    EXPECT_EQ(effect.GetComponent<ParticleSystem>()->blendMode, GetParam().blend);
    world.Step();
    EXPECT_GE(Count(effect), 5) << "an effect is seen in the frame it is spawned";
    world.RunSeconds(3);
    EXPECT_EQ(Alive(effect), !GetParam().oneShot);
    if (!GetParam().oneShot) {
        EXPECT_GE(Count(effect), 10) << "a looping fire keeps burning";
    }
}

// The prefab name doubles as the test name, which GoogleTest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(, ParticleEffects,
                         ::testing::Values(Effect{"hit_sparks", true, ParticleBlend::Additive},
                                           Effect{"footstep_dust", true, ParticleBlend::Alpha},
                                           Effect{"hoof_dust", true, ParticleBlend::Alpha},
                                           Effect{"water_splash", true, ParticleBlend::Alpha},
                                           Effect{"torch_fire", false, ParticleBlend::Additive}),
                         [](const auto& info) { return std::string(info.param.prefab); });

// A turn of 90 degrees about +y carries the forward axis +z onto +x. The summed velocity is
// normalised, so the particle count drops out, and 0.8 lets the mean lean at most about 37 degrees
// from +x.
TEST_F(EffectPrefabs, HitSparksFlyBackAlongTheForwardTheyAreSpawnedWith) {
    // Facing +x, as along the normal of a wall the blade struck.
    Object& effect = Spawn("hit_sparks", glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    world.Step();
    glm::vec3 mean{0};
    for (const Particle& p : effect.GetComponent<ParticleSystem>()->Particles()) mean += p.velocity;
    EXPECT_GT(glm::normalize(mean).x, 0.8f);
}

TEST_F(EffectPrefabs, TorchFireCastsAWarmPointLight) {
    Light* glow = Spawn("torch_fire").GetComponentInChildren<Light>();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->type, LightType::Point);
    EXPECT_GT(glow->color.r, glow->color.b);
}

}  // namespace
}  // namespace engine
