// A zone around a hidden enemy: once the player comes close the enemy's AI gets its normal
// detection values back and its stealth trigger goes; the zone fires only once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "kits/controller/ai/ai_fighter.h"

namespace game {

class vActiveEnemyFromStealth : public engine::Component {
  public:
    engine::Ref<engine::Object> stealthTrigger;
    int fieldOfView = 95;
    float maxDetectDistance = 5;
    float minDetectDistance = 3.5f;
    float distanceToLostTarget = 5;
    engine::Ref<kits::AIFighter> characterAI;

    static void Reflect(engine::TypeBuilder<vActiveEnemyFromStealth>& t);

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
