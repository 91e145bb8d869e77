/*
 * Sets up the headless world the gameplay scene tests run in and gives them short ways to reach
 * its parts. The constructor registers the component types and leaves a sound service that
 * survives scene loads. Arrive then stores the preferences, loads a scene and runs a frame, and
 * StartGame presses the briefing's play. Label goes through Timer, Hud and Get in turn, looking
 * the HUD up afresh on each call, so these helpers work only once Arrive has loaded a scene.
 */
#include "gameplay_world.h"

#include <memory>
#include <stdexcept>

#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "game/core/audio_manager.h"
#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"
#include "game/economy/register_economy_types.h"
#include "game/gameplay/game_over_menu_manager.h"
#include "game/gameplay/register_gameplay_types.h"
#include "game/menu/register_menu_types.h"
#include "game/player/register_player_types.h"
#include "kits/ads/register_ads_types.h"
#include "kits/controller/register_controller_types.h"
#include "kits/cutscene/register_cutscene_types.h"
#include "kits/horse/register_horse_types.h"
#include "kits/minimap/register_minimap_types.h"
#include "kits/touch_input/register_touch_input_types.h"
#include "kits/tween/register_tween_types.h"
#include "kits/waypoints/register_waypoints_types.h"
#include "sound_service.h"

namespace game::testing {

void RegisterSceneTypes() {
    kits::RegisterTweenTypes();
    kits::RegisterControllerTypes();
    kits::RegisterTouchInputTypes();
    kits::RegisterMinimapTypes();
    kits::RegisterHorseTypes();
    kits::RegisterCutsceneTypes();
    kits::RegisterAdsTypes();
    kits::RegisterWaypointsTypes();
    RegisterEconomyTypes();
    RegisterMenuTypes();
    RegisterPlayerTypes();
    RegisterGameplayTypes();
}

GameplayTest::GameplayTest() {
    RegisterSceneTypes();
    // The flags are static and outlive each test's world, so a flag left set by an earlier test
    // would otherwise count here.
    Constants::ClearAll();
    // Built inactive so the fields are in place before Awake, as scene loading does.
    engine::Object& services = world->CreateObject("Services");
    services.SetActive(false);
    // Arrive loads a scene after this, and the service has to survive that load for its clips to
    // be counted.
    services.DontDestroyOnLoad();
    AudioManager& audio = AddSoundService(*world, services, kClickClip);
    audio.timeRemaining30 = TestClip(kWarningClip);
    services.SetActive(true);
}

GameplayTest::~GameplayTest() {
    Constants::ClearAll();
}

void GameplayTest::Arrive(const char* scene, int mode, int level) {
    // Both values are stored before the load because the level is chosen from them by the end of
    // the frame below.
    PlayerPrefsManager::SetMode(mode);
    PlayerPrefsManager::SetCurrentLevelOfStoryOne(level);
    // A failed assertion returns from Arrive only; the calling test carries on.
    ASSERT_TRUE(world->GetScenes().LoadSceneNow(scene));
    // The end screen reads and clears the outcome flags when it opens; these tests read them.
    if (auto* screen = Get("HudCanvas/GameOver").GetComponent<GameOverMenuManager>()) {
        screen->SetEnabled(false);
    }
    world->Step();
}

LevelManager& GameplayTest::Level() {
    return *Hud().currentlyActiveLevel;
}

void GameplayTest::StartGame() {
    Hud().OnClick_StartGame();
    world->Step();
}

engine::Object& GameplayTest::Get(std::string_view path) {
    engine::Object* object = world->Find(path);
    // A mistyped path fails the test with the path in its message instead of dereferencing null.
    if (!object) throw std::runtime_error("no object " + std::string(path));
    return *object;
}

bool GameplayTest::Shown(std::string_view path) {
    // An object whose own flag is on still counts as hidden while a parent is off.
    return Get(path).ActiveInHierarchy();
}

HudMenuManager& GameplayTest::Hud() {
    return *Get("HudCanvas").GetComponent<HudMenuManager>();
}

TimeMenuManager& GameplayTest::Timer() {
    return *Hud().timeMenu;
}

std::string GameplayTest::Label() {
    return Timer().timerLabel->text;
}

float GameplayTest::MasterVolume() {
    return engine::AudioSystem::Of(*world).GetMasterVolume();
}

int GameplayTest::Voices(const char* clip) {
    int count = 0;
    auto& backend = *engine::AudioSystem::Of(*world).GetHeadlessBackend();
    for (const auto& voice : backend.StartedVoices()) count += voice.clipPath == clip;
    return count;
}

}  // namespace game::testing
