/*
 * Checks that the sound manager plays the right clip on the right source, using a headless audio
 * backend that records voices instead of sounding them. The fixture builds a manager by hand with
 * three child sources and a few clips of known length, then advances the world's virtual clock and
 * asks the backend which voices started or still sound. A table of effects pairs method names with
 * clip fields; one test calls them through reflection, another checks that the boot scene fills
 * the same fields.
 */
#include "game/core/audio_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "core_world.h"
#include "engine/audio/audio_system.h"
#include "engine/core/method_info.h"
#include "engine/core/type_info.h"
#include "engine/reflection/argument.h"
#include "engine/scene/scene_manager.h"
#include "temp_dir.h"

namespace game {
namespace {

// Builds a clip in memory, with its length in seconds. The path is only a label here, by which the
// tests recognise the voice later.
engine::AssetRef<engine::AudioClip> Clip(const char* path, float length) {
    return engine::AssetRef<engine::AudioClip>(
        std::make_shared<const engine::AudioClip>(path, path, length));
}

class AudioManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Object& root = world->CreateObject("AudioManager");
        // Built inactive so the fields are in place before Awake, as scene loading does.
        root.SetActive(false);
        manager = &root.AddComponent<AudioManager>();
        manager->buttonClickAudioSource = &AddSource(root, "Click", Clip("audio/click.wav", 0.5f));
        // No clip of its own: effects bring theirs as one-shots, and a later test checks that this
        // stays empty.
        manager->miscAudioSource = &AddSource(root, "Misc", {});
        manager->backgroundMusicAudioSource =
            &AddSource(root, "Music", Clip("audio/music.wav", 60));
        manager->gunPurchasedSound = Clip("audio/gun.wav", 0.4f);
        manager->levelCompleteSound = Clip("audio/complete.wav", 0.6f);
        // Activation comes last, when the sources and clips above are assigned.
        root.SetActive(true);
    }

    engine::AudioSource& AddSource(engine::Object& root, const char* name,
                                   engine::AssetRef<engine::AudioClip> clip) {
        engine::AudioSource& source =
            world->CreateObject(name, &root).AddComponent<engine::AudioSource>();
        source.clip = std::move(clip);
        // Keeps the sources quiet on activation, so the recorded voices are those a test asked
        // for.
        source.playOnAwake = false;
        return source;
    }

    engine::HeadlessAudioBackend& Backend() {
        return *engine::AudioSystem::Of(*world).GetHeadlessBackend();
    }
    // Counts voices started since the history was last cleared, finished ones included; the
    // comparison adds 1 or 0.
    int Started(const char* clipPath) {
        int n = 0;
        for (const auto& v : Backend().StartedVoices()) n += v.clipPath == clipPath;
        return n;
    }
    // Looks at voices still active, so the answer changes as the clock passes a clip's end.
    bool Sounding(const char* clipPath) {
        for (const auto& v : Backend().ActiveVoices()) {
            if (v.clipPath == clipPath) return true;
        }
        return false;
    }

    // Members are destroyed in reverse order, so the world shuts down before its data directory is
    // removed. The manager pointer belongs to the world.
    testing::TempDir dir;
    testing::CoreWorld world{dir.Path()};
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, TwoEffectsInOneFrameBothPlayToTheirEnd) {
    // The clips last 0.4 s and 0.6 s. At 0.3 s both sound, at 0.5 s just the second, at 0.7 s
    // neither; a second effect that cut off the first would fail the first check.
    manager->Play_GunPurchased();
    manager->Play_LevelComplete();
    world->RunSeconds(0.3);
    EXPECT_TRUE(Sounding("audio/gun.wav"));
    EXPECT_TRUE(Sounding("audio/complete.wav"));
    world->RunSeconds(0.2);  // 0.5 s: the shorter one is over, the longer one still plays
    EXPECT_FALSE(Sounding("audio/gun.wav"));
    EXPECT_TRUE(Sounding("audio/complete.wav"));
    world->RunSeconds(0.2);
    EXPECT_FALSE(Sounding("audio/complete.wav"));
}

TEST_F(AudioManagerTest, SecondClickRestartsTheClick) {
    manager->Play_ButtonClickSound();
    world->RunSeconds(0.3);
    // The click lasts 0.5 s, so the first would end at 0.5 s, while the one restarted at 0.3 s
    // runs to 0.8 s. Two starts but one voice on the source show that the second replaced the
    // first.
    manager->Play_ButtonClickSound();
    world->RunSeconds(0.3);  // 0.6 s after the first click: only the restarted one plays
    EXPECT_EQ(Started("audio/click.wav"), 2);
    EXPECT_TRUE(Sounding("audio/click.wav"));
    EXPECT_EQ(engine::AudioSystem::Of(*world).CountVoicesOf(*manager->buttonClickAudioSource), 1);
}

// Scene events call the effects by name, so each name must reach the clip field of the same row.
struct EffectCase {
    const char* operation;
    const char* clipField;
    // Points to the field that clipField names, so a test can set the clip directly and also look
    // the field up by its string.
    AudioManager::Clip AudioManager::*clip;
};

// Both the call-by-name test and the boot scene test walk this table, so a new effect needs a row
// here to be covered by either.
const EffectCase kEffects[] = {
    {"Play_GunPurchased", "gunPurchasedSound", &AudioManager::gunPurchasedSound},
    {"Play_LevelComplete", "levelCompleteSound", &AudioManager::levelCompleteSound},
    {"Play_LevelFail", "levelFailSound", &AudioManager::levelFailSound},
    {"Play_Alarm", "alarmSound", &AudioManager::alarmSound},
    {"Play_EnemyKilled", "enemyKilledSound", &AudioManager::enemyKilledSound},
    {"Play_BombDiffused", "bombDiffusedSound", &AudioManager::bombDiffusedSound},
    {"Play_BombPlanted", "bombPlantedSound", &AudioManager::bombPlantedSound},
    {"Play_DoorOpened", "doorOpenSound", &AudioManager::doorOpenSound},
    {"Play_DoorNotOpened", "doorNotOpenSound", &AudioManager::doorNotOpenSound},
    {"Play_TypingSound", "typingSound", &AudioManager::typingSound},
    {"Play_CoinCounter", "coinCounter", &AudioManager::coinCounter},
    {"Play_Medkit", "medkitSound", &AudioManager::medkitSound},
    {"Play_Grenade", "grenadeSound", &AudioManager::grenadeSound},
    {"Play_NoCash", "noCashSound", &AudioManager::noCashSound},
    {"Play_WaveSound", "nextWaveSound", &AudioManager::nextWaveSound},
    {"Play_30SecRemaining", "timeRemaining30", &AudioManager::timeRemaining30},
    {"Play_ZombieAttack", "zombieAttack", &AudioManager::zombieAttack},
    {"Play_ZombieDeath", "zombieDeath", &AudioManager::zombieDeath},
};

TEST_F(AudioManagerTest, EveryEffectCalledByNamePlaysItsOwnClipOnTheEffectSource) {
    const engine::TypeInfo& type = manager->GetType();
    for (const EffectCase& c : kEffects) {
        // Each clip is labelled with its own field name, and all are set before the first call. An
        // effect wired to the wrong field therefore still plays, but under a name that gives it
        // away.
        manager->*c.clip = Clip(c.clipField, 0.2f);
    }
    for (const EffectCase& c : kEffects) {
        SCOPED_TRACE(c.operation);
        EXPECT_NE(type.FindField(c.clipField), nullptr);
        const engine::MethodInfo* method = type.FindMethod(c.operation);
        ASSERT_NE(method, nullptr);
        // Forgets the voices of earlier rows, so the single voice expected below belongs to this
        // operation.
        Backend().ClearHistory();
        method->Invoke(static_cast<engine::Component*>(manager), engine::Argument());
        ASSERT_EQ(Backend().StartedVoices().size(), 1u);
        EXPECT_EQ(Backend().StartedVoices().front().clipPath, c.clipField);
        EXPECT_EQ(Backend().StartedVoices().front().source, manager->miscAudioSource.Get());
    }
    // One-shots leave the effect source's own clip alone and never touch the music.
    EXPECT_FALSE(manager->miscAudioSource->clip);
    EXPECT_EQ(Started("audio/music.wav"), 0);
}

TEST_F(AudioManagerTest, ClickCalledByNamePlaysTheClickSourcesOwnClip) {
    const engine::MethodInfo* method = manager->GetType().FindMethod("Play_ButtonClickSound");
    ASSERT_NE(method, nullptr);
    method->Invoke(static_cast<engine::Component*>(manager), engine::Argument());
    ASSERT_EQ(Backend().StartedVoices().size(), 1u);
    EXPECT_EQ(Backend().StartedVoices().front().clipPath, "audio/click.wav");
    EXPECT_EQ(Backend().StartedVoices().front().source, manager->buttonClickAudioSource.Get());
}

// The effects test for no missing clip or source, so the boot scene has to set them all.
TEST(AudioManagerSceneTest, BootSceneSetsEveryClipAndSource) {
    // Uses its own world instead of the fixture, whose handmade manager would stand in the way of
    // the one the scene brings.
    testing::TempDir dir;
    testing::CoreWorld world{dir.Path()};
    ASSERT_TRUE(world->GetScenes().LoadSceneNow("Boot"));
    AudioManager* manager = AudioManager::instance.Get();
    ASSERT_NE(manager, nullptr);
    // Expectations rather than assertions, so one run lists every clip that is unset.
    for (const EffectCase& c : kEffects) EXPECT_TRUE(manager->*c.clip) << c.clipField;
    for (auto* source : {&manager->buttonClickAudioSource, &manager->backgroundMusicAudioSource,
                         &manager->miscAudioSource}) {
        // Stops here on an unset source, because the lines below dereference two of them. The
        // effect source is not asked for a clip, since effects supply their own.
        ASSERT_TRUE(source->Get());
    }
    EXPECT_TRUE(manager->buttonClickAudioSource->clip);
    EXPECT_TRUE(manager->backgroundMusicAudioSource->clip);
}

TEST_F(AudioManagerTest, EffectWithoutItsSourceIsASetupErrorNotACrash) {
    // The clip stays set, so the missing source is the one possible cause of the error.
    manager->miscAudioSource = nullptr;
    EXPECT_THROW(manager->Play_GunPurchased(), engine::SetupError);
}

}  // namespace
}  // namespace game
