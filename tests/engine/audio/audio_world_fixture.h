// A headless world with the default systems and helpers to make clips and sources.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_types.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/core/world.h"
#include "engine/runtime/default_systems.h"

namespace engine::testing {

// Makes a clip held only in memory: Clip("hit", 10) has the path audio/hit.wav and lasts ten
// seconds, so a test picks its timing without writing a file.
inline std::shared_ptr<const AudioClip> Clip(const std::string& name, float seconds) {
    return std::make_shared<AudioClip>("audio/" + name + ".wav", "", seconds);
}

class AudioWorldTest : public ::testing::Test {
  protected:
    // Runs before the constructor of a derived fixture, so that one can create objects and
    // components in the world at once.
    AudioWorldTest() {
        RegisterAudioTypes();
        AddDefaultSystems(world);
    }

    AudioSystem& Audio() { return *world.GetSystem<AudioSystem>(); }
    HeadlessAudioBackend& Backend() { return *Audio().GetHeadlessBackend(); }
    const std::vector<HeadlessVoice>& Voices() { return Backend().ActiveVoices(); }

    // The returned reference is to a component inside the world. Leaving out the clip gives a
    // source whose clip reference wraps a null pointer.
    AudioSource& MakeSource(const std::string& name, std::shared_ptr<const AudioClip> clip = {}) {
        AudioSource& source = world.CreateObject(name).AddComponent<AudioSource>();
        source.clip = AssetRef<AudioClip>(std::move(clip));
        return source;
    }

    World world;
};

}  // namespace engine::testing
