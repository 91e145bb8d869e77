// One prop of the target range. An arrow that strikes it in the first story mode reports it to
// its range; sword blows and other modes leave it standing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "kits/controller/hit_receiver.h"

namespace game {

class TrainingLevelHandler;

enum class TrainingPropType { Target = 0 };

class TrainingProp : public engine::Component, public kits::HitReceiver {
  public:
    TrainingPropType trainingPropType = TrainingPropType::Target;
    // The owning range; looked up in the parents when the scene leaves it empty.
    engine::Ref<TrainingLevelHandler> trainingLevelHandler;
    // Shown once the target is down, when set: the face's second colour turns green too, but a
    // mesh drawn in one colour cannot show that.
    engine::Ref<engine::Object> hitMark;

    static void Reflect(engine::TypeBuilder<TrainingProp>& t);

    void OnPropHit();
    void ReceiveHit(const kits::HitInfo& hit) override;

  protected:
    void Start() override;
};

}  // namespace game
