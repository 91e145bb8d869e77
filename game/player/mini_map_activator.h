// Puts an enemy, companion, horse or waypoint on the minimap once the level starts, and in the
// first story mode registers enemies and companions with the level's enemy manager.
#pragma once

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "kits/minimap/mini_map_item.h"

namespace game {

class MiniMapActivator : public engine::Component {
  public:
    enum class NPCType { Companion = 0, Enemy = 1, Horse = 2, Waypoint = 3 };

    NPCType npcType = NPCType::Companion;
    // Game seconds between the start of play and the marker showing.
    float showDelay = 0.2f;

    static void Reflect(engine::TypeBuilder<MiniMapActivator>& t);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ActivateItem();
    void Delay();
    void HideFromMap();

  private:
    engine::Ref<kits::MiniMapItem> item_;
    engine::StaticEvent<>::Token subscription_ = 0;
};

}  // namespace game
