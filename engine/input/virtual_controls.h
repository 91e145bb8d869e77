// On-screen controls (sticks, touch pads, buttons) publish their state under an axis or button
// name, so game code reads them through the same GetAxis / GetButton calls as a keyboard.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/input/button_latch.h"
#include "engine/input/input_event.h"

namespace engine {

// Hears every change of the controls of one VirtualControls (the input system's recording
// tap). Controls hold it weakly: one that outlives its VirtualControls just stops reporting.
struct VirtualControlListener {
    std::function<void(const InputEvent&)> heard;
    void Report(const InputEvent& event) const {
        if (heard) heard(event);
    }
};

class VirtualAxis {
  public:
    explicit VirtualAxis(std::string name,
                         std::weak_ptr<const VirtualControlListener> listener = {})
        : name_(std::move(name)), listener_(std::move(listener)) {}
    const std::string& GetName() const { return name_; }
    void Update(float value) {
        if (value == value_) return;
        if (auto listener = listener_.lock()) {
            listener->Report({.kind = InputEventKind::VirtualAxis, .name = name_, .value = value});
        }
        value_ = value;
    }
    float GetValue() const { return value_; }

  private:
    std::string name_;
    std::weak_ptr<const VirtualControlListener> listener_;
    float value_ = 0;
};

// Pressed / Released may come at any time; like keys, they show as down / up from the next
// frame on (the input system latches every button at the start of a frame).
class VirtualButton {
  public:
    explicit VirtualButton(std::string name,
                           std::weak_ptr<const VirtualControlListener> listener = {})
        : name_(std::move(name)), listener_(std::move(listener)) {}
    const std::string& GetName() const { return name_; }
    void Pressed() {
        Report(InputEventKind::VirtualButtonDown);
        latch_.Press();
    }
    void Released() {
        Report(InputEventKind::VirtualButtonUp);
        latch_.Release();
    }
    bool GetButton() const { return latch_.Held(); }
    bool GetButtonDown() const { return latch_.Down(); }
    bool GetButtonUp() const { return latch_.Up(); }
    void Latch() { latch_.Latch(); }

  private:
    void Report(InputEventKind kind) const {
        if (auto listener = listener_.lock()) listener->Report({.kind = kind, .name = name_});
    }

    std::string name_;
    std::weak_ptr<const VirtualControlListener> listener_;
    ButtonLatch latch_;
};

// Registering a name that is already taken hands back the control that holds it, so two
// widgets bound to one name share it. Controls stay alive while their owner holds them, even
// after being unregistered.
class VirtualControls {
  public:
    std::shared_ptr<VirtualAxis> RegisterVirtualAxis(std::string name);
    std::shared_ptr<VirtualButton> RegisterVirtualButton(std::string name);
    void UnregisterVirtualAxis(std::string_view name);
    void UnregisterVirtualButton(std::string_view name);
    bool AxisExists(std::string_view name) const { return axes_.find(name) != axes_.end(); }
    bool ButtonExists(std::string_view name) const { return buttons_.find(name) != buttons_.end(); }
    const VirtualAxis* FindAxis(std::string_view name) const;
    const VirtualButton* FindButton(std::string_view name) const;
    void LatchButtons();
    // Every change of any control registered here, from now on, goes to `heard` too.
    void SetListener(std::function<void(const InputEvent&)> heard) {
        listener_->heard = std::move(heard);
    }

  private:
    std::shared_ptr<VirtualControlListener> listener_ = std::make_shared<VirtualControlListener>();
    std::map<std::string, std::shared_ptr<VirtualAxis>, std::less<>> axes_;
    std::map<std::string, std::shared_ptr<VirtualButton>, std::less<>> buttons_;
};

}  // namespace engine
