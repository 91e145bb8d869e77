/*
 * Builds the world the menu tests run in and gives them ways to look into it. The constructor
 * registers component types and sets up the services object, Arrive loads the menu scene and runs
 * a frame, and the lookups work on what that scene created. Handler and the helpers built on it
 * need Arrive to have run, because the canvas comes from the scene.
 */
#include "menu_world.h"

#include <memory>
#include <stdexcept>

#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "game/core/audio_manager.h"
#include "game/core/player_data_controller.h"
#include "game/core/player_prefs_manager.h"
#include "game/economy/register_economy_types.h"
#include "game/menu/register_menu_types.h"
#include "kits/tween/register_tween_types.h"
#include "sound_service.h"

namespace game::testing {

MenuTest::MenuTest() {
    kits::RegisterTweenTypes();
    RegisterEconomyTypes();
    RegisterMenuTypes();

    // Built inactive so the fields are in place before Awake, as scene loading does.
    engine::Object& services = world->CreateObject("Services");
    services.SetActive(false);
    services.AddComponent<PlayerDataController>();
    AudioManager& audio = AddSoundService(*world, services, kClickClip);
    audio.typingSound = TestClip(kTypingClip);
    services.SetActive(true);
}

MenuTest::~MenuTest() = default;

// A failed ASSERT returns from this function only, so the calling test carries on without the
// menu.
void MenuTest::Arrive(std::optional<int> next) {
    if (next) PlayerPrefsManager::SetNext(*next);
    ASSERT_TRUE(world->GetScenes().LoadSceneNow("Menu"));
    world->Step();
}

// Throws with the path instead of returning null, so a renamed object ends the test with a
// readable message.
engine::Object& MenuTest::Get(std::string_view path) {
    engine::Object* object = world->Find(path);
    if (!object) throw std::runtime_error("no object " + std::string(path));
    return *object;
}

bool MenuTest::Shown(std::string_view path) {
    return Get(path).ActiveInHierarchy();
}

CanvasHandler& MenuTest::Handler() {
    return *Get("Canvas").GetComponent<CanvasHandler>();
}

// Uses the enum value as an index, so menusList must keep the order of MenuNames.
std::string MenuTest::ScreenPath(MenuNames menu) {
    return Handler().menusList.at(static_cast<size_t>(menu))->GetPath();
}

std::vector<std::string> MenuTest::ShownScreens() {
    std::vector<std::string> shown;
    for (const auto& screen : Handler().menusList) {
        if (screen->ActiveSelf()) shown.push_back(screen->GetName());
    }
    return shown;
}

int MenuTest::Voices(const char* clip) {
    int count = 0;
    auto& backend = *engine::AudioSystem::Of(*world).GetHeadlessBackend();
    for (const auto& voice : backend.StartedVoices()) count += voice.clipPath == clip;
    return count;
}

void MenuTest::Click(std::string_view path) {
    EXPECT_TRUE(world->GetSystem<engine::UiSystem>()->ClickObject(Get(path))) << path;
    world->Step();
}

}  // namespace game::testing
