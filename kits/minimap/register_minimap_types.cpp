/*
 * Makes the minimap's enum, settings struct and two components known to reflection by name.
 */
#include "kits/minimap/register_minimap_types.h"

#include "engine/reflection/registry.h"
#include "kits/minimap/map_background.h"
#include "kits/minimap/mini_map.h"
#include "kits/minimap/mini_map_item.h"
#include "kits/minimap/minimap_icon.h"

namespace kits {

void RegisterMinimapTypes() {
    // The numbers are written by hand and must match the enumerators' order; a new icon needs an
    // entry here too.
    engine::RegisterEnum<MiniMapIcon>(
        "MiniMapIcon",
        {{"Dot", 0}, {"Arrow", 1}, {"Diamond", 2}, {"Square", 3}, {"Triangle", 4}, {"Star", 5}});
    engine::RegisterStruct<MapBakeSettings>("MapBakeSettings");
    engine::RegisterComponent<MiniMap>("MiniMap");
    engine::RegisterComponent<MiniMapItem>("MiniMapItem");
}

}  // namespace kits
