// The game's view of its input devices for the current frame: keys and mouse buttons, named
// axes and the touch-input kit's virtual controls. Devices (the frontend, the automation
// runner, tests) feed it at any time; BeginFrame latches what arrived since the last frame so
// every component sees the same state for the whole frame.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/system.h"
#include "engine/input/button_latch.h"
#include "engine/input/input_device.h"
#include "engine/input/key_code.h"
#include "engine/input/virtual_controls.h"

namespace engine {

class World;

class InputSystem : public System {
  public:
    // Throws SetupError when the world was built without one.
    static InputSystem& Of(World& world);

    void BeginFrame(World& world) override;

    // Feeding.
    void PressKey(KeyCode key) { Latch(key).Press(); }
    void ReleaseKey(KeyCode key) { Latch(key).Release(); }
    // Values persist until fed again: a stick reports its position, the frontend reports each
    // frame's mouse motion (zero included). Feeding a known axis allocates nothing.
    void SetAxis(std::string_view name, float value);
    // Screen pixels as the UI pointer path takes them: origin top-left, y down.
    void SetMousePosition(glm::vec2 position) { mousePosition_ = position; }

    // Reading. Names that are not keys throw SetupError, like any bad reference in game code.
    bool GetKeyDown(KeyCode key) const { return Latch(key).Down(); }
    bool GetKey(KeyCode key) const { return Latch(key).Held(); }
    bool GetKeyUp(KeyCode key) const { return Latch(key).Up(); }
    bool GetKeyDown(std::string_view name) const { return GetKeyDown(KeyByName(name)); }
    bool GetKey(std::string_view name) const { return GetKey(KeyByName(name)); }
    bool GetKeyUp(std::string_view name) const { return GetKeyUp(KeyByName(name)); }
    bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseKey(button)); }
    bool GetMouseButton(int button) const { return GetKey(MouseKey(button)); }
    bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseKey(button)); }
    glm::vec2 GetMousePosition() const { return mousePosition_; }

    // The fed value plus the virtual axis of that name; "Horizontal" and "Vertical" also follow
    // WASD and the arrow keys and stay within [-1, 1]. Unknown names read 0.
    float GetAxis(std::string_view name) const;
    // Virtual buttons by name; unknown names read false.
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    VirtualControls& GetVirtualControls() { return virtualControls_; }

    // Devices say when the player touches them; readers see the latest kind at once.
    void NoteDeviceUsed(InputDevice device) { lastDevice_ = device; }
    InputDevice LastDeviceUsed() const { return lastDevice_; }
    // Whether the machine has a touch screen at all (the frontend asks the system once).
    void SetTouchScreenPresent(bool present) { touchScreen_ = present; }
    bool TouchScreenPresent() const { return touchScreen_; }

  private:
    static KeyCode KeyByName(std::string_view name);
    static KeyCode MouseKey(int button);
    ButtonLatch& Latch(KeyCode key) { return keys_[static_cast<std::size_t>(key)]; }
    const ButtonLatch& Latch(KeyCode key) const { return keys_[static_cast<std::size_t>(key)]; }
    float KeyAxis(KeyCode positive, KeyCode positiveAlt, KeyCode negative,
                  KeyCode negativeAlt) const;

    std::array<ButtonLatch, kKeyCodeCount> keys_{};
    std::map<std::string, float, std::less<>> axes_;
    VirtualControls virtualControls_;
    glm::vec2 mousePosition_{0, 0};
    InputDevice lastDevice_ = InputDevice::None;
    bool touchScreen_ = false;
};

}  // namespace engine
