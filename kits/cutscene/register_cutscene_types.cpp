/*
 * Gives the cut scene types their registry names, from the enum through the structs to the
 * component whose fields use them.
 */
#include "kits/cutscene/register_cutscene_types.h"

#include "engine/reflection/registry.h"
#include "kits/cutscene/cutscene_player.h"
#include "kits/cutscene/cutscene_tracks.h"

namespace kits {

void RegisterCutsceneTypes() {
    // The numbers repeat the implicit order of the enumerators and must change with it.
    engine::RegisterEnum<CutsceneEase>(
        "CutsceneEase", {{"Linear", 0}, {"EaseIn", 1}, {"EaseOut", 2}, {"EaseInOut", 3}});
    engine::RegisterStruct<CutsceneCameraKey>("CutsceneCameraKey");
    engine::RegisterStruct<CutsceneShot>("CutsceneShot");
    engine::RegisterStruct<CutsceneActivation>("CutsceneActivation");
    engine::RegisterStruct<CutsceneLine>("CutsceneLine");
    engine::RegisterComponent<CutscenePlayer>("CutscenePlayer");
}

}  // namespace kits
