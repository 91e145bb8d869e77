/*
 * Turns a ground collider into a surface, and a surface into the word used in clip names.
 */
#include "kits/controller/surface_kind.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace kits {

Surface SurfaceOf(const engine::Collider* ground) {
    if (ground == nullptr) return Surface::Grass;
    const auto* kind = ground->GetGameObject().GetComponentInParent<SurfaceKind>();
    return kind != nullptr ? kind->surface : Surface::Grass;
}

std::string_view SurfaceName(Surface surface) {
    switch (surface) {
        case Surface::Stone:
            return "stone";
        case Surface::Wood:
            return "wood";
        case Surface::Water:
            return "water";
        case Surface::Grass:
            // Grass shares the exit for unlisted values, so a number outside the enum still yields
            // a usable name.
            break;
    }
    return "grass";
}

}  // namespace kits
