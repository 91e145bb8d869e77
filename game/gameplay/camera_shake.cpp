/*
 * Offsets an object from its rest position with two layers of noise. Start must run before Update,
 * because it sets the transform pointer and fills the four generators that Update dereferences
 * unchecked.
 */
#include "game/gameplay/camera_shake.h"

#include "engine/core/transform.h"

namespace game {

void CameraShake::Reflect(engine::TypeBuilder<CameraShake>& t) {
    t.Field("initPos", &CameraShake::initPos);
    t.Field("bigRadius", &CameraShake::bigRadius);
    t.Field("bigSpeed", &CameraShake::bigSpeed);
    t.Field("smallRadius", &CameraShake::smallRadius);
    t.Field("smallSpeed", &CameraShake::smallSpeed);
}

void CameraShake::Start() {
    myTransform = &GetTransform();
    initPos = myTransform->GetPosition();
    noiseBigX.emplace(GetWorld(), bigSpeed);
    noiseBigY.emplace(GetWorld(), bigSpeed);
    noiseSmallX.emplace(GetWorld(), smallSpeed);
    noiseSmallY.emplace(GetWorld(), smallSpeed);
}

void CameraShake::Update() {
    const float bigX = noiseBigX->Update();
    const float bigY = noiseBigY->Update();
    const float smallX = noiseSmallX->Update();
    const float smallY = noiseSmallY->Update();
    // Added to initPos instead of the current position, so offsets never accumulate. With the
    // default radii, big noise 1 and small noise -1 shift x by 3 - 0.5 = 2.5.
    myTransform->SetPosition(initPos + glm::vec3(bigX * bigRadius + smallX * smallRadius,
                                                 bigY * bigRadius + smallY * smallRadius, 0));
}

}  // namespace game
