/*
 * Registers the sky, ambient light and fog settings for reflection and looks up the environment in
 * force.
 */
#include "engine/render/environment.h"

#include "engine/core/world.h"

namespace engine {

void Environment::Reflect(TypeBuilder<Environment>& t) {
    t.Field("skyZenithColor", &Environment::skyZenithColor);
    t.Field("skyHorizonColor", &Environment::skyHorizonColor);
    t.Field("groundColor", &Environment::groundColor);
    t.Field("ambientIntensity", &Environment::ambientIntensity);
    t.Field("sunGlow", &Environment::sunGlow);
    t.Field("fogEnabled", &Environment::fogEnabled);
    t.Field("fogStart", &Environment::fogStart);
}

const Environment* Environment::Find(World& world) {
    for (Environment* environment : world.FindObjectsOfType<Environment>()) {
        // Stops at the first enabled one, so any others have no effect and the order of the
        // world's list decides between them.
        if (environment->IsEnabled()) return environment;
    }
    return nullptr;
}

}  // namespace engine
