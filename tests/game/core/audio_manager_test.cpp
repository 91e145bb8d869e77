#include "game/core/audio_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "core_world.h"
#include "engine/audio/audio_system.h"
#include "temp_dir.h"

namespace game {
namespace {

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
        manager->miscAudioSource = &AddSource(root, "Misc", {});
        manager->gunPurchasedSound = Clip("audio/gun.wav", 0.4f);
        manager->levelCompleteSound = Clip("audio/complete.wav", 0.6f);
        root.SetActive(true);
    }

    engine::AudioSource& AddSource(engine::Object& root, const char* name,
                                   engine::AssetRef<engine::AudioClip> clip) {
        engine::AudioSource& source =
            world->CreateObject(name, &root).AddComponent<engine::AudioSource>();
        source.clip = std::move(clip);
        source.playOnAwake = false;
        return source;
    }

    engine::HeadlessAudioBackend& Backend() {
        return *engine::AudioSystem::Of(*world).GetHeadlessBackend();
    }
    int Started(const char* clipPath) {
        int n = 0;
        for (const auto& v : Backend().StartedVoices()) n += v.clipPath == clipPath;
        return n;
    }
    bool Sounding(const char* clipPath) {
        for (const auto& v : Backend().ActiveVoices()) {
            if (v.clipPath == clipPath) return true;
        }
        return false;
    }

    testing::TempDir dir;
    testing::CoreWorld world{dir.Path()};
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, FirstManagerIsKeptAndSurvivesSceneLoads) {
    EXPECT_EQ(AudioManager::instance.Get(), manager);
    EXPECT_TRUE(manager->GetGameObject().SurvivesSceneLoad());

    world->CreateObject("Copy").AddComponent<AudioManager>();
    world->Step();
    EXPECT_EQ(world->Find("Copy"), nullptr);
    EXPECT_EQ(AudioManager::instance.Get(), manager);
}

TEST_F(AudioManagerTest, TwoEffectsInOneFrameBothPlayToTheirEnd) {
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
    manager->Play_ButtonClickSound();
    world->RunSeconds(0.3);  // 0.6 s after the first click: only the restarted one plays
    EXPECT_EQ(Started("audio/click.wav"), 2);
    EXPECT_TRUE(Sounding("audio/click.wav"));
    EXPECT_EQ(engine::AudioSystem::Of(*world).CountVoicesOf(*manager->buttonClickAudioSource), 1);
}

TEST_F(AudioManagerTest, EffectWithoutItsSourceIsASetupErrorNotACrash) {
    manager->miscAudioSource = nullptr;
    EXPECT_THROW(manager->Play_GunPurchased(), engine::SetupError);
}

}  // namespace
}  // namespace game
