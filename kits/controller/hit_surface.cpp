/*
 * Decides what a struck collider counts as and plays the matching sound, with sparks for metal and
 * shields. StruckMaterialOf makes the choice and PlayHitFeedback acts on it, so a caller can also
 * pass a material of its own.
 */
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
#include "kits/controller/surface_kind.h"

namespace kits {

namespace {

constexpr const char* kSparks = "prefabs/effects/hit_sparks.prefab.json";
// The sparks prefab burns out within half a second; its object goes soon after.
constexpr float kSparksLifetime = 1.0f;

const char* SoundOf(StruckMaterial surface) {
    switch (surface) {
        case StruckMaterial::Flesh:
            return "audio/sfx/hit_flesh.wav";
        case StruckMaterial::Metal:
            return "audio/sfx/hit_metal.wav";
        case StruckMaterial::Shield:
            return "audio/sfx/hit_shield.wav";
        // Wood shares the return below with any value not listed, so a sound is always named.
        case StruckMaterial::Wood:
            break;
    }
    return "audio/sfx/hit_wood.wav";
}

}  // namespace

void HitSurface::Reflect(engine::TypeBuilder<HitSurface>& t) {
    t.Field("material", &HitSurface::material);
}

StruckMaterial StruckMaterialOf(const engine::Collider& struck) {
    const engine::Object& object = struck.GetGameObject();
    // The order sets the priority: an explicit HitSurface on the object or a parent wins over
    // Health, so an armoured character can sound like metal instead of flesh.
    if (const auto* surface = object.GetComponentInParent<HitSurface>()) return surface->material;
    if (object.GetComponentInParent<Health>() != nullptr) return StruckMaterial::Flesh;
    if (const auto* ground = object.GetComponentInParent<SurfaceKind>()) {
        if (ground->surface == Surface::Stone) return StruckMaterial::Metal;
    }
    return StruckMaterial::Wood;
}

void PlayHitFeedback(engine::World& world, StruckMaterial surface, glm::vec3 point,
                     glm::vec3 normal) {
    engine::PlaySoundAt(world, SoundOf(surface), point);
    if (surface != StruckMaterial::Metal && surface != StruckMaterial::Shield) return;
    // A normal of almost no length gives no direction to face, so the sparks go straight up
    // instead.
    glm::quat facing = FacingRotation(glm::length(normal) > 1e-4f ? normal : glm::vec3(0, 1, 0));
    engine::AssetRef<engine::Prefab> sparks(kSparks, &world.GetAssets());
    // Without the prefab the blow still has its sound, which was played above.
    if (sparks.Get() == nullptr) return;
    engine::Object& made = world.Instantiate(sparks, point, facing);
    world.Destroy(made, kSparksLifetime);
}

}  // namespace kits
