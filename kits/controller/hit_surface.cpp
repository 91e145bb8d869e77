#include "kits/controller/hit_surface.h"

#include <glm/geometric.hpp>

#include "engine/audio/sound_at.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/prefab.h"
#include "kits/controller/facing.h"
#include "kits/controller/health.h"

namespace kits {

namespace {

constexpr const char* kSparks = "prefabs/effects/hit_sparks.prefab.json";
// The sparks prefab burns out within half a second; its object goes soon after.
constexpr float kSparksLifetime = 1.0f;

const char* SoundOf(SurfaceKind surface) {
    switch (surface) {
        case SurfaceKind::Flesh:
            return "audio/sfx/hit_flesh.wav";
        case SurfaceKind::Metal:
            return "audio/sfx/hit_metal.wav";
        case SurfaceKind::Shield:
            return "audio/sfx/hit_shield.wav";
        case SurfaceKind::Wood:
            break;
    }
    return "audio/sfx/hit_wood.wav";
}

}  // namespace

void HitSurface::Reflect(engine::TypeBuilder<HitSurface>& t) {
    t.Field("surface", &HitSurface::surface);
}

SurfaceKind SurfaceOf(const engine::Collider& struck) {
    const engine::Object& object = struck.GetGameObject();
    if (const auto* surface = object.GetComponentInParent<HitSurface>()) return surface->surface;
    if (object.GetComponentInParent<Health>() != nullptr) return SurfaceKind::Flesh;
    return SurfaceKind::Wood;
}

void PlayHitFeedback(engine::World& world, SurfaceKind surface, glm::vec3 point, glm::vec3 normal) {
    engine::PlaySoundAt(world, SoundOf(surface), point);
    if (surface != SurfaceKind::Metal && surface != SurfaceKind::Shield) return;
    glm::quat facing = FacingRotation(glm::length(normal) > 1e-4f ? normal : glm::vec3(0, 1, 0));
    engine::AssetRef<engine::Prefab> sparks(kSparks, &world.GetAssets());
    if (sparks.Get() == nullptr) return;
    engine::Object& made = world.Instantiate(sparks, point, facing);
    world.Destroy(made, kSparksLifetime);
}

}  // namespace kits
