/*
 * Translates between layer names and numbers through one small table, scanned from the top in
 * either direction, so both lookups agree. A miss is reported as empty rather than as Default.
 */
#include "engine/physics/layers.h"

#include <array>
#include <utility>

namespace engine {

namespace {
constexpr std::array<std::pair<std::string_view, int>, 10> kNamed{{
    {"Default", Layers::Default},
    {"Environment", Layers::Environment},
    {"Player", Layers::Player},
    {"Enemy", Layers::Enemy},
    {"HitZone", Layers::HitZone},
    {"Weapon", Layers::Weapon},
    {"Arrow", Layers::Arrow},
    {"Companion", Layers::Companion},
    {"Horse", Layers::Horse},
    {"Trigger", Layers::Trigger},
}};
}  // namespace

std::optional<int> LayerFromName(std::string_view name) {
    for (const auto& [named, layer] : kNamed)
        if (named == name) return layer;
    return std::nullopt;
}

std::string_view LayerName(int layer) {
    for (const auto& [named, value] : kNamed)
        if (value == layer) return named;
    // Layers 10 to 31 are valid but unnamed, so they end here too.
    return {};
}

}  // namespace engine
