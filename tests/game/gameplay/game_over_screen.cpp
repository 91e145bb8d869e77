/*
 * Builds a small world by hand for the end-of-level tests: sound and analytics services, a HUD
 * with a loading view, and the result screen with its panels, all wired in code instead of from a
 * prefab. The constructor builds them in that order because the screen is attached to the HUD made
 * before it. The screen stays inactive until a test has set preferences and flags and calls
 * Show(). The remaining helpers look objects up by path, let tweens finish and read back texts,
 * started sounds and scene loads.
 */
#include "game_over_screen.h"

#include <stdexcept>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/ui/image.h"
#include "game/core/audio_manager.h"
#include "game/core/constants.h"
#include "game/economy/analytics_script.h"
#include "game/economy/register_economy_types.h"
#include "game/gameplay/register_gameplay_types.h"
#include "game/menu/register_menu_types.h"
#include "kits/tween/register_tween_types.h"
#include "sound_service.h"

namespace game::testing {

namespace {

// Creates an object with the given active state. Roots are made inactive, filled and then switched
// on, so that their components start with their fields already set.
engine::Object& Make(engine::World& world, const char* name, engine::Object* parent,
                     bool active = true) {
    engine::Object& object = world.CreateObject(name, parent);
    object.SetActive(active);
    return object;
}

// Makes a text with a counting tween on the same object. The prefix is what the tests see before
// the number, as in "Total : 1150".
kits::TextTween* Tween(engine::World& world, const char* name, engine::Object& parent,
                       const char* prefix, bool active = true) {
    engine::Object& object = Make(world, name, &parent, active);
    object.AddComponent<engine::Text>();
    auto& tween = object.AddComponent<kits::TextTween>();
    tween.prefix = prefix;
    tween.duration = 0.5f;
    // The screen sets the time scale to 0, and a tween on scaled time would never reach its end
    // value.
    tween.ignoreTimeScale = true;
    return &tween;
}

// Makes a plain text line that starts hidden, so that a test can tell whether the screen revealed
// it.
engine::Text* Line(engine::World& world, const char* name, engine::Object& parent) {
    return &Make(world, name, &parent, false).AddComponent<engine::Text>();
}

}  // namespace

// Types, static state and game data come first, since the objects built afterwards depend on them.
// The final step gives services and HUD a first frame before the test body starts.
GameOverTest::GameOverTest() {
    kits::RegisterTweenTypes();
    RegisterEconomyTypes();
    RegisterMenuTypes();
    RegisterGameplayTypes();
    Constants::ClearAll();
    GameOverMenuManager::rateScreenCounter = 1;

    data->levelCash_StoryOne.assign(20, 0);
    // The values rise evenly so that each level can be told apart: level 5 of story one pays 450
    // and level 1 of story two pays 1100.
    for (int i = 0; i < 20; ++i) data->levelCash_StoryOne[i] = 200 + 50 * i;
    data->levelCash_StoryTwo.assign(20, 0);
    for (int i = 0; i < 20; ++i) data->levelCash_StoryTwo[i] = 1000 + 100 * i;
    data->levelExperience = 100;
    data->skipLevelPrice = 500;

    BuildServices();
    BuildHud();
    BuildScreen();
    world->Step();
}

// The flags are static and would otherwise carry a test's result into the next one.
GameOverTest::~GameOverTest() {
    Constants::ClearAll();
}

void GameOverTest::BuildServices() {
    engine::Object& services = Make(*world, "Services", nullptr, false);
    AudioManager& audio = AddSoundService(*world, services, kClickClip);
    audio.coinCounter = TestClip(kCoinClip);
    audio.levelCompleteSound = TestClip(kLevelCompleteClip);
    services.AddComponent<AnalyticsScript>();
    // Switched on last, once the clips are assigned and the analytics component is in place.
    services.SetActive(true);
}

void GameOverTest::BuildHud() {
    engine::Object& root = Make(*world, "Hud", nullptr, false);
    hud = &root.AddComponent<HudMenuManager>();
    // The HUD holds a read-only pointer to the same data object as the fixture, so a test that
    // edits data afterwards changes what the screen sees.
    hud->gameData = engine::AssetRef<GameData>(std::shared_ptr<const GameData>(data));
    // These two names are what SceneLoading() returns in the tests: "Menu" for the menu and
    // "StoryOne_Levels" for a level.
    hud->canvasSceneName = "Menu";
    hud->gamePlaySceneName = "StoryOne_Levels";
    engine::Object& loading = Make(*world, "Loading", &root, false);
    hud->loading = &loading;
    hud->loadingRadial = &Make(*world, "Radial", &loading).AddComponent<engine::Image>();
    hud->loadingText = &Make(*world, "Percentage", &loading).AddComponent<engine::Text>();
    root.SetActive(true);
}

// Requires BuildHud() to have run, as it looks up "Hud" and stores the screen in it. The screen's
// object is inactive from the start and left that way, so no result is worked out while it is
// being wired.
void GameOverTest::BuildScreen() {
    engine::World& w = *world;
    engine::Object& hudRoot = Get("Hud");
    engine::Object& object = Make(w, "GameOver", &hudRoot, false);
    hud->gameOverMenu = &object;
    GameOverMenuManager& s = object.AddComponent<GameOverMenuManager>();
    screen = &s;
    s.hudMenu = hud;

    engine::Object& collect = Make(w, "CollectReward", &object, false);
    s.collectRewardMenu = &collect;
    s.collectRewardText = Tween(w, "Amount", collect, "");

    engine::Object& victory = Make(w, "Victory", &object, false);
    s.victoryMenu = &victory;
    s.lvlCompleteHeadshotsText = Tween(w, "Headshots", victory, "Headshots : ");
    s.lvlCompleteEnemyKilledText = Tween(w, "EnemyKilled", victory, "EnemyKilled : ");
    s.lvlCompleteCashRewardText = Tween(w, "Reward", victory, "Reward : ");
    // The current and total lines start hidden, unlike the reward line, so the screen has to
    // reveal them itself.
    s.lvlCompleteCurrentCashText = Tween(w, "Current", victory, "Current : ", false);
    s.lvlCompleteTotalCashText = Tween(w, "Total", victory, "Total : ", false);
    s.doubleRewardButton = &Make(w, "DoubleReward", &victory);
    s.nextButton = &Make(w, "Next", &victory);
    s.homeButton = &Make(w, "Home", &victory, false);

    s.victoryTutorialMenu = &Make(w, "TutorialVictory", &object, false);

    engine::Object& wave = Make(w, "WaveResult", &object, false);
    s.resultDefendBaseMenu = &wave;
    s.resultDefendBaseEnemyKilledText2 = Line(w, "EnemyKilled", wave);
    s.resultDefendBaseCashRewardText2 = Line(w, "Reward", wave);
    s.resultDefendBaseCurrentCashText2 = Line(w, "Current", wave);
    s.resultDefendBaseTotalCashText2 = Line(w, "Total", wave);

    engine::Object& failed = Make(w, "Failed", &object, false);
    s.failedMenu = &failed;
    s.reasonToFailText = Tween(w, "Reason", failed, "", false);
    s.resultRewardTotalCashText = Tween(w, "Reward", failed, "Reward : ", false);
    s.resultEnemyKilledTotalCashText = Tween(w, "KillBonus", failed, "Kill bonus : ", false);
    s.resultFailedTotalCashText = Tween(w, "Cash", failed, "Cash : ", false);
    s.skipButton = &Make(w, "Skip", &failed, false);

    engine::Object& skip = Make(w, "SkipPopup", &object, false);
    s.skipMenu = &skip;
    s.skipPriceText = Line(w, "Message", skip);
    // Line() creates its object hidden, but this message must be on already, so that opening the
    // popup is enough to show it.
    s.skipPriceText->GetGameObject().SetActive(true);
    s.RateUsMenu = &Make(w, "RateUs", &object, false);
}

// Activation is what makes the screen work out the result, so flags and preferences must be set
// before. To show it a second time, switch the object off first.
void GameOverTest::Show() {
    Get("Hud/GameOver").SetActive(true);
}

// Runs enough frames for the half-second tweens to end.
void GameOverTest::Settle() {
    world->RunFrames(60);
}

// Throws on an unknown path, so a mistyped name fails with the path in the message and callers
// need no null check.
engine::Object& GameOverTest::Get(std::string_view path) {
    engine::Object* object = world->Find(path);
    if (!object) throw std::runtime_error("no object " + std::string(path));
    return *object;
}

// True only if the parents are active too. Use ActiveSelf() to check a button whose panel is still
// hidden.
bool GameOverTest::Shown(std::string_view path) {
    return Get(path).ActiveInHierarchy();
}

// Lets the tweens finish first, so each call advances the world by the frames of Settle().
std::string GameOverTest::TextAt(std::string_view path) {
    Settle();
    auto* text = Get(path).GetComponent<engine::Text>();
    if (!text) throw std::runtime_error("no text at " + std::string(path));
    return text->text;
}

// Returns the tween without advancing the world, which suits panels that are not open yet.
kits::TextTween& GameOverTest::TweenAt(std::string_view path) {
    auto* tween = Get(path).GetComponent<kits::TextTween>();
    if (!tween) throw std::runtime_error("no tween at " + std::string(path));
    return *tween;
}

// Counts the voices started with this clip so far, including ones that have ended. Tests that
// follow earlier clicks therefore compare against a count taken before.
int GameOverTest::Voices(const char* clip) {
    int count = 0;
    auto& backend = *engine::AudioSystem::Of(*world).GetHeadlessBackend();
    for (const auto& voice : backend.StartedVoices()) count += voice.clipPath == clip;
    return count;
}

// Returns the first scene named in the load lines logged since the last call, or an empty string
// if there are none. Calling it and ignoring the result skips the lines logged up to then.
std::string GameOverTest::SceneLoading() {
    std::string scene;
    const auto& lines = log.Entries();
    for (; loadLinesSeen_ < lines.size(); ++loadLinesSeen_) {
        const std::string& text = lines[loadLinesSeen_].text;
        if (text.rfind("Loading ", 0) != 0) continue;
        // "Loading " is 8 characters long, and the name runs from there to the colon: "Loading
        // Menu: 40" gives "Menu". Without a colon the length becomes huge and substr stops at the
        // end of the text.
        std::string name = text.substr(8, text.find(':') - 8);
        // Keeps the first name but reads on to the end, so that later progress lines of the same
        // load are not taken for a new one.
        if (scene.empty()) scene = name;
    }
    return scene;
}

}  // namespace game::testing
