// The marker shapes of the minimap, drawn by code as white shapes with a dark rim so a
// marker's colour tints the fill and the rim keeps it readable on any ground. Each shape sits
// inside the circle the texture's square encloses, so turning it never clips a point.
#pragma once

#include <memory>

#include "engine/ui/ui_texture.h"

namespace kits {

// Arrow and Triangle point up (north on a north-up map) before they are turned.
enum class MiniMapIcon { Dot, Arrow, Diamond, Square, Triangle, Star };

// A `pixels`-square texture of the shape (anti-aliased edges, transparent outside).
std::shared_ptr<engine::UiTexture> DrawMiniMapIcon(MiniMapIcon icon, int pixels);

}  // namespace kits
