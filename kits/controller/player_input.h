// The player's devices as a controller: reads keys, mouse, the touch kit's virtual controls and a
// game controller through the input bindings data, turns the stick camera-relative into world
// XZ, and writes the character's CharacterControl every frame. While the input lock is on the
// character is left standing (the camera can still look round). It also keeps the cursor
// captured while the game runs.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/input/key_code.h"
#include "engine/reflection/event_list.h"
#include "engine/reflection/type_builder.h"
#include "engine/scene/asset_ref.h"
#include "kits/controller/input_bindings.h"

namespace engine {
class InputSystem;
class Object;
}  // namespace engine

namespace kits {

class CharacterControl;
class ThirdPersonCharacter;

class PlayerInput : public engine::Component {
  public:
    engine::AssetRef<InputBindings> bindings;
    // The view the stick is relative to; the main camera when empty.
    engine::Ref<engine::Object> viewCamera;
    // While on, movement and actions are ignored (tutorial freeze zones, cut scenes).
    bool lockInput = false;
    // Capture and hide the cursor while the game runs (released while paused).
    bool lockCursor = true;
    // Input names whose keys and pad buttons belong to on-screen buttons (ButtonShortcut presses
    // them): for these the body hears only the virtual button of the name, so a hidden or locked
    // button takes its keys with it. Empty: every binding reaches the body directly.
    std::vector<std::string> onScreenActions;

    // Presses the control struct has no place for; the game binds its own handlers.
    engine::EventList onHealthKit;
    engine::EventList onGrenade;
    engine::EventList onPause;

    static void Reflect(engine::TypeBuilder<PlayerInput>& t);

    void SetLockInput(bool locked) { lockInput = locked; }
    bool IsInputLocked() const { return lockInput; }

    // This frame's look and zoom, for the follow camera: look in mouse units (pad sticks already
    // turned into amounts), zoom in scroll units, and whether the zoom control went down.
    glm::vec2 FrameLook() const { return look_; }
    float FrameZoom() const { return zoom_; }
    bool ZoomPressed() const { return zoomPressed_; }

  protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

  private:
    // The input names the game uses, in one fixed order.
    enum Action {
        kJump,
        kAttack,
        kHeavyAttack,
        kBlock,
        kAim,
        kFire,
        kSprint,
        kCrouch,
        kLockOn,
        kSwitchTarget,
        kMount,
        kInteract,
        kZoom,
        kPause,
        kHealthKit,
        kGrenade,
        kWeapon1,
        kWeapon7 = kWeapon1 + 6,
        kActionCount
    };
    enum Axis { kHorizontal, kVertical, kLookX, kLookY, kZoomAxis, kAxisCount };
    struct ResolvedButton {
        std::vector<engine::KeyCode> keys;
        std::vector<std::string> buttons;
    };

    void Resolve();
    void ResolveBindings();
    bool Held(const engine::InputSystem& input, Action action) const;
    bool Down(const engine::InputSystem& input, Action action) const;
    float AxisValue(const engine::InputSystem& input, Axis axis, float dt) const;
    glm::vec3 ViewForward() const;
    void SetCursorCaptured(bool captured);

    engine::Ref<CharacterControl> control_;
    engine::Ref<ThirdPersonCharacter> character_;
    bool resolved_ = false;
    std::vector<std::string> resolvedOnScreen_;
    std::array<ResolvedButton, kActionCount> actions_;
    std::array<std::vector<AxisSource>, kAxisCount> axes_;
    bool crouchOn_ = false;
    bool cursorCaptured_ = false;
    glm::vec2 look_{0.0f};
    float zoom_ = 0;
    bool zoomPressed_ = false;
};

}  // namespace kits
