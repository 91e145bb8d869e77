/*
 * Makes the visual components known to the engine's registry, with one call per type and no enums.
 * RegisterGameplayTypes runs this function last, after its own types and those of the task and
 * battle groups. A further component of this kind needs its header included above and a line in
 * the function below.
 */
#include "game/gameplay/register_presentation_types.h"

#include "engine/reflection/registry.h"
#include "game/gameplay/camera_look_at.h"
#include "game/gameplay/camera_shake.h"
#include "game/gameplay/cursor_lock_hide.h"
#include "game/gameplay/floating_health_bar.h"
#include "game/gameplay/fps_display.h"
#include "game/gameplay/gerstner_displace.h"
#include "game/gameplay/ik_handler.h"
#include "game/gameplay/look_at.h"
#include "game/gameplay/progress_bar_controller.h"
#include "game/gameplay/random_body.h"
#include "game/gameplay/restart_tween_animation.h"
#include "game/gameplay/screenshot.h"
#include "game/gameplay/texture_scroll.h"
#include "game/gameplay/type_writer_text.h"
#include "game/gameplay/view_anchor.h"
#include "game/gameplay/tyre_rotation.h"

namespace game {

void RegisterPresentationTypes() {
    // The template argument picks the type and the string its name, so a line copied for another
    // type needs both changed.
    engine::RegisterComponent<CameraShake>("CameraShake");
    engine::RegisterComponent<CameraLookAt>("CameraLookAt");
    engine::RegisterComponent<LookAt>("LookAt");
    engine::RegisterComponent<IKHandler>("IKHandler");
    engine::RegisterComponent<TextureScroll>("TextureScroll");
    engine::RegisterComponent<TyreRotation>("TyreRotation");
    engine::RegisterComponent<FPSDisplay>("FPSDisplay");
    engine::RegisterComponent<Screenshot>("Screenshot");
    engine::RegisterComponent<CursorLockHide>("CursorLockHide");
    // Its Reflect is empty, so the type is registered without fields or methods of its own.
    engine::RegisterComponent<RestartTweenAnimation>("RestartTweenAnimation");
    engine::RegisterComponent<RandomBody>("RandomBody");
    engine::RegisterComponent<ProgressBarController>("ProgressBarController");
    engine::RegisterComponent<TypeWriterText>("TypeWriterText");
    engine::RegisterComponent<GerstnerDisplace>("GerstnerDisplace");
    engine::RegisterComponent<FloatingHealthBar>("FloatingHealthBar");
    engine::RegisterComponent<ViewAnchor>("ViewAnchor");
}

}  // namespace game
