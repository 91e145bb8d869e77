/*
 * Makes the movement, input and camera types known to the reflection registry under the names
 * given here. Enums come first, then the input binding structs, then the components.
 */
#include "kits/controller/register_body_types.h"

#include "engine/reflection/registry.h"
#include "kits/controller/climbable_surface.h"
#include "kits/controller/follow_camera.h"
#include "kits/controller/input_bindings.h"
#include "kits/controller/movement_mode.h"
#include "kits/controller/player_input.h"
#include "kits/controller/stamina.h"
#include "kits/controller/surface_kind.h"
#include "kits/controller/third_person_character.h"
#include "kits/controller/water_volume.h"

namespace kits {

void RegisterBodyTypes() {
    // Names and numbers are written out by hand and must match the enum, where Dead is 3. A new
    // mode needs its own entry here.
    engine::RegisterEnum<MovementMode>("MovementMode",
                                       {{"OnFoot", 0}, {"Swim", 1}, {"Climb", 2}, {"Dead", 3}});
    engine::RegisterEnum<Surface>("Surface",
                                  {{"Grass", 0}, {"Stone", 1}, {"Wood", 2}, {"Water", 3}});
    // The parts come before the structs that hold them: InputBindings, registered last, contains
    // the button and axis bindings.
    engine::RegisterStruct<ButtonBinding>("ButtonBinding");
    engine::RegisterStruct<AxisSource>("AxisSource");
    engine::RegisterStruct<AxisBinding>("AxisBinding");
    engine::RegisterStruct<InputBindings>("InputBindings");
    engine::RegisterComponent<Stamina>("Stamina");
    engine::RegisterComponent<WaterVolume>("WaterVolume");
    engine::RegisterComponent<ClimbableSurface>("ClimbableSurface");
    engine::RegisterComponent<SurfaceKind>("SurfaceKind");
    engine::RegisterComponent<ThirdPersonCharacter>("ThirdPersonCharacter");
    engine::RegisterComponent<PlayerInput>("PlayerInput");
    engine::RegisterComponent<FollowCamera>("FollowCamera");
}

}  // namespace kits
