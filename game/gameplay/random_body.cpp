#include "game/gameplay/random_body.h"

#include "engine/core/world.h"

namespace game {

void RandomBody::Reflect(engine::TypeBuilder<RandomBody>& t) {
    t.Field("meshes", &RandomBody::meshes);
    t.Field("mats", &RandomBody::mats);
    t.Field("value", &RandomBody::value);
}

void RandomBody::OnEnable() {
    value = GetWorld().GetRandom().Range(0, static_cast<int>(mats.size()));
    // One pick for the whole body: every part wears the same cloth.
    const engine::Material& picked = engine::At(mats, value);
    for (const engine::Ref<engine::MeshRenderer>& mesh : meshes) mesh->SetMaterial(picked);
}

}  // namespace game
