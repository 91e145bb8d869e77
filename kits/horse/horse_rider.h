// The player's side of riding: offers a mount when a free horse is near, mounts and dismounts.
// While mounted the rider sits on the horse's saddle socket in the rider pose, his own capsule
// and legs are off, and his CharacterControl's movement goes on to the horse's; his combat parts
// go on reading his own intent, so he strikes from the saddle with the weapon in his hand. Only
// the player rides: a rider on the Player team driven by the player's devices.
#pragma once

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/event_list.h"
#include "engine/reflection/type_builder.h"
#include "engine/scene/asset_ref.h"
#include "kits/controller/intent_reader.h"
#include "kits/horse/dismount_spot.h"

namespace engine {
class Animator;
class CharacterController;
class Collider;
}  // namespace engine

namespace kits {

class CharacterControl;
class Horse;
class ThirdPersonCharacter;

class HorseRider : public engine::Component, public IntentReader {
  public:
    // How near (metres, ground distance) a free horse must be to offer the mount.
    float mountRange = 2.5f;
    // Mount the nearest free horse within mountOnStartRange as the rider starts (the riding
    // variant of the player, created beside its horse).
    bool mountOnStart = false;
    float mountOnStartRange = 8;
    // Where getting off may put the rider.
    DismountReach dismountReach;
    // The rider's figure plays this while seated; his own controller comes back on dismounting.
    engine::AssetRef<engine::AnimatorController> riderController;
    // A collider of the rider's switched on only while he is in the saddle, shaped to the seated
    // body, so blows and arrows still find him while his own capsule is off.
    engine::Ref<engine::Collider> seatedBody;

    // Scene events: in the saddle and back on foot (bind ShowHorseControls / ShowTPSControls),
    // and a free horse coming within mountRange and leaving it (the mount prompt).
    engine::EventList onMount;
    engine::EventList onDismount;
    engine::EventList onHorseInRange;
    engine::EventList onHorseOutOfRange;

    static void Reflect(engine::TypeBuilder<HorseRider>& t);

    // After the body has moved: mounting in the same step must not let the legs walk on.
    int StepOrder() const override { return kMovesBody + 10; }
    void OnIntentStep(const ControlIntent& intent, BodyRequests& requests, float dt) override;

    // Gets on `horse` wherever it stands; false (with a warning) when this rider may not ride,
    // is already riding, or the horse is taken or has no saddle.
    bool Mount(Horse* horse);
    // Gets off onto free ground beside the horse; nothing when not riding.
    void Dismount();
    // Whether this rider may ride now: the player (Player team, player's devices), alive.
    bool CanRide() const;

    bool IsMounted() const { return horse_.Get() != nullptr; }
    Horse* GetHorse() const { return horse_.Get(); }
    // The nearest free horse within mountRange, or nullptr (also while riding).
    Horse* NearbyHorse() const;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    Horse* NearestFreeHorse(float range) const;
    void SetCameraRiding(bool riding);
    void ForwardToHorse(const ControlIntent& intent);

    engine::Ref<CharacterControl> control_;
    engine::Ref<engine::CharacterController> capsule_;
    engine::Ref<ThirdPersonCharacter> legs_;
    engine::Ref<engine::Animator> animator_;
    engine::Ref<Horse> horse_;
    engine::AssetRef<engine::AnimatorController> footController_;
    bool horseInRange_ = false;
};

}  // namespace kits
