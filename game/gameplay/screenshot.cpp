/*
 * Checks for a press of G on each update and asks the OS services for the capture.
 */
#include "game/gameplay/screenshot.h"

#include "engine/core/os_services.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace game {

namespace {

// A 1280 by 720 window gives a 3840 by 2160 picture.
constexpr int kSupersize = 3;

}  // namespace

void Screenshot::Reflect(engine::TypeBuilder<Screenshot>& t) {
    t.Field("captureName", &Screenshot::captureName);
}

void Screenshot::Update() {
    auto* input = GetWorld().GetSystem<engine::InputSystem>();
    if (input == nullptr || !input->GetKeyDown(engine::KeyCode::G)) return;
    GetWorld().GetOs().CaptureScreenshot(captureName, kSupersize);
}

}  // namespace game
