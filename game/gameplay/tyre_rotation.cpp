/*
 * Turns the object by speed times rotationVector on every Update, so the vector's length scales
 * the step as well.
 */
#include "game/gameplay/tyre_rotation.h"

#include "engine/core/transform.h"

namespace game {

void TyreRotation::Reflect(engine::TypeBuilder<TyreRotation>& t) {
    t.Field("rotationVector", &TyreRotation::rotationVector);
    t.Field("speed", &TyreRotation::speed);
}

void TyreRotation::Update() {
    GetTransform().Rotate(speed * rotationVector);
}

}  // namespace game
