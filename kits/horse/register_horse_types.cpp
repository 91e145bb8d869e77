/*
 * Registers the horse kit's types by name, after the controller kit's registration has run.
 */
#include "kits/horse/register_horse_types.h"

#include "engine/reflection/registry.h"
#include "kits/controller/register_controller_types.h"
#include "kits/horse/dismount_spot.h"
#include "kits/horse/horse.h"
#include "kits/horse/horse_gait.h"
#include "kits/horse/horse_rider.h"

namespace kits {

void RegisterHorseTypes() {
    RegisterControllerTypes();
    // The numbers must match HorseGait, whose values Horse::Hoofbeat also turns into volume
    // indexes.
    engine::RegisterEnum<HorseGait>("HorseGait",
                                    {{"Stand", 0}, {"Walk", 1}, {"Trot", 2}, {"Gallop", 3}});
    engine::RegisterStruct<DismountReach>("DismountReach");
    engine::RegisterComponent<Horse>("Horse");
    engine::RegisterComponent<HorseRider>("HorseRider");
}

}  // namespace kits
