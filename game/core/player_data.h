// Marker component of the save controller's default-data object; it carries no data, the default
// record is always all flags off.
#pragma once

#include "engine/core/component.h"

namespace game {

class PlayerData : public engine::Component {};

}  // namespace game
