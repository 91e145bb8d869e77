#include "engine/audio/sound_at.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/scene/assets.h"

namespace engine {

void PlaySoundAt(World& world, std::string_view clipPath, glm::vec3 position, float volume) {
    if (world.GetSystem<AudioSystem>() == nullptr) return;
    std::shared_ptr<const AudioClip> clip = world.GetAssets().Load<AudioClip>(std::string(clipPath));
    if (!clip) return;
    Object& speaker = world.CreateObject("Sound " + std::string(clipPath));
    speaker.GetTransform().SetPosition(position);
    auto& source = speaker.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.PlayOneShot(clip, volume);
    world.Destroy(speaker, clip->GetLength() + 0.1f);
}

}  // namespace engine
