#include "engine/audio/sound_at.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/scene/assets.h"

namespace engine {
namespace {

// The speaker outlives its clip by a moment, so a frame that runs long never cuts the tail.
constexpr float kSpeakerLinger = 0.1f;

}  // namespace

void PlaySoundAt(World& world, std::string_view clipPath, glm::vec3 position, float volume,
                 const AudioRange& range) {
    if (world.GetSystem<AudioSystem>() == nullptr) return;
    std::shared_ptr<const AudioClip> clip =
        world.GetAssets().Load<AudioClip>(std::string(clipPath));
    // An unreadable clip loads as silence (its warning came once, from the loader): no speaker.
    if (!clip || clip->GetLength() <= 0) return;
    Object& speaker = world.CreateObject("Sound " + std::string(clipPath));
    speaker.GetTransform().SetPosition(position);
    auto& source = speaker.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.spatialBlend = 1;
    source.minDistance = range.minDistance;
    source.maxDistance = range.maxDistance;
    source.rolloff = range.rolloff;
    source.PlayOneShot(clip, volume);
    world.Destroy(speaker, clip->GetLength() + kSpeakerLinger);
}

}  // namespace engine
