#include "game/gameplay/fps_display.h"

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace game {

namespace {

// Each frame moves the reading a tenth of the way toward the latest frame time.
constexpr float kSmoothing = 0.1f;
const engine::Color kLabelColor{0, 0, 0.5f, 1};

}  // namespace

void FPSDisplay::Reflect(engine::TypeBuilder<FPSDisplay>& t) {
    t.Field("deltaTime", &FPSDisplay::deltaTime);
}

void FPSDisplay::Start() {
    GetWorld().GetTime().timeScale = 1;
}

void FPSDisplay::Update() {
    deltaTime += (GetWorld().GetTime().unscaledDeltaTime - deltaTime) * kSmoothing;
}

std::string FPSDisplay::Text() const {
    return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000.0f, 1.0f / deltaTime);
}

void FPSDisplay::OnGUI() {
    auto* ui = GetWorld().GetSystem<engine::UiSystem>();
    // Headless worlds have no screen to draw on until one is given.
    if (ui == nullptr || !ui->GetScreenSize()) return;
    const int width = static_cast<int>(ui->GetScreenSize()->x);
    const int height = static_cast<int>(ui->GetScreenSize()->y);
    engine::GuiLabel label;
    label.rect = {0, 0, static_cast<float>(width), static_cast<float>(height * 2 / 100)};
    label.fontSize = height * 3 / 100;
    label.alignment = engine::TextAnchor::UpperCenter;
    label.color = kLabelColor;
    label.text = Text();
    ui->DrawGuiLabel(std::move(label));
}

}  // namespace game
