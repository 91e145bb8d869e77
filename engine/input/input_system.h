// The game's view of its input devices for the current frame: keys and mouse buttons, named
// axes and the touch-input kit's virtual controls. Devices (the frontend, the automation
// runner, tests, a replay) feed it at any time; BeginFrame latches what arrived since the last
// frame so every component sees the same state for the whole frame.
//
// Feed is the one door for everything from outside: the pointer path and typed text pass
// through here to the UI (the PointerReceiver), so taps (the recorder) see a run's whole input.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/system.h"
#include "engine/input/button_latch.h"
#include "engine/input/input_event.h"
#include "engine/input/input_tap.h"
#include "engine/input/key_code.h"
#include "engine/input/pointer_receiver.h"
#include "engine/input/virtual_controls.h"

namespace engine {

class World;

class InputSystem : public System {
  public:
    // Throws SetupError when the world was built without one.
    static InputSystem& Of(World& world);

    InputSystem();
    void BeginFrame(World& world) override;

    // Feeding. The answer says whether the UI took a pointer event (false for other kinds).
    bool Feed(const InputEvent& event);
    void PressKey(KeyCode key) { Feed({.kind = InputEventKind::KeyDown, .key = key}); }
    void ReleaseKey(KeyCode key) { Feed({.kind = InputEventKind::KeyUp, .key = key}); }
    // Values persist until fed again: a stick reports its position, the frontend reports each
    // frame's mouse motion (zero included). Feeding a known axis allocates nothing.
    void SetAxis(std::string_view name, float value) {
        Feed({.kind = InputEventKind::Axis, .name = name, .value = value});
    }
    // Screen pixels as the UI pointer path takes them: origin top-left, y down.
    void SetMousePosition(glm::vec2 position) {
        Feed({.kind = InputEventKind::MousePosition, .position = position});
    }

    // A command from outside that edits the world directly (a script's `call`, `set`, `move`,
    // `pref set`): taps hear it as a Command event, then `run` carries it out; what it feeds
    // meanwhile is its doing, not more outside input. Feeding a Command event does nothing.
    void RunCommand(std::string_view command, const std::function<void()>& run);

    // The UI that takes the pointer path, text and screen size; null: they only move the mouse.
    void SetPointerReceiver(PointerReceiver* receiver) { receiver_ = receiver; }
    // Taps are told of every outside event and frame start until removed.
    void AddTap(InputTap* tap);
    void RemoveTap(InputTap* tap);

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
    // The last screen size fed; none before the first (headless runs never feed one).
    std::optional<glm::vec2> GetScreenSize() const { return screenSize_; }

    // The fed value plus the virtual axis of that name; "Horizontal" and "Vertical" also follow
    // WASD and the arrow keys and stay within [-1, 1]. Unknown names read 0.
    float GetAxis(std::string_view name) const;
    // Virtual buttons by name; unknown names read false.
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    VirtualControls& GetVirtualControls() { return virtualControls_; }

  private:
    static KeyCode KeyByName(std::string_view name);
    static KeyCode MouseKey(int button);
    ButtonLatch& Latch(KeyCode key) { return keys_[static_cast<std::size_t>(key)]; }
    const ButtonLatch& Latch(KeyCode key) const { return keys_[static_cast<std::size_t>(key)]; }
    float KeyAxis(KeyCode positive, KeyCode positiveAlt, KeyCode negative,
                  KeyCode negativeAlt) const;

    // Shows an event to the taps when it comes from outside and changes something.
    void Observe(const InputEvent& event);
    bool ChangesNothing(const InputEvent& event) const;
    bool Apply(const InputEvent& event);

    std::array<ButtonLatch, kKeyCodeCount> keys_{};
    std::map<std::string, float, std::less<>> axes_;
    VirtualControls virtualControls_;
    glm::vec2 mousePosition_{0, 0};
    std::optional<glm::vec2> screenSize_;
    PointerReceiver* receiver_ = nullptr;
    std::vector<InputTap*> taps_;
    const World* world_ = nullptr;  // known from the first frame on, to tell frames apart
    int feeding_ = 0;               // inside Feed: what the event sets off is not outside input
};

}  // namespace engine
