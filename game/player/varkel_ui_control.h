// A zone that sets up the control panel for the stretch of a story level ahead: which weapon
// buttons and action buttons the player gets there, by the stored story level, and in some
// levels the weapon drawn for him. It stays and applies again on every entry.
#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace game {

class PlayerUIManager;

class VarkelUIControl : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<VarkelUIControl>& t);

  protected:
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void SetWeaponButtons(PlayerUIManager& panel, int level);
    void SetActionButtons(PlayerUIManager& panel, int level);
};

}  // namespace game
