// The game's collision layers: each collider sits on one layer (0..31) and carries a mask of the
// layers it meets; queries carry a mask of the layers they see. Scene data writes the numbers;
// LayerFromName turns a name written by hand into one.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

namespace Layers {
constexpr int Default = 0;
constexpr int Environment = 1;
constexpr int Player = 2;
constexpr int Enemy = 3;
constexpr int HitZone = 4;
constexpr int Weapon = 5;
constexpr int Arrow = 6;
constexpr int Companion = 7;
constexpr int Horse = 8;
constexpr int Trigger = 9;
}  // namespace Layers

constexpr int kLayerCount = 32;
// A mask with every layer in it.
constexpr int kAllLayers = -1;

// The mask bit of one layer; layers outside 0..31 have none.
constexpr int LayerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? static_cast<int>(1u << layer) : 0;
}
constexpr bool MaskHas(int mask, int layer) {
    return (mask & LayerBit(layer)) != 0;
}

// "Environment" -> 1; empty for a name that is not one of the named layers above.
std::optional<int> LayerFromName(std::string_view name);
// 1 -> "Environment"; empty for an unnamed layer.
std::string_view LayerName(int layer);

}  // namespace engine
