// On-screen controls (sticks, touch pads, buttons) publish their state under an axis or button
// name, so game code reads them through the same GetAxis / GetButton calls as a keyboard.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/input/button_latch.h"

namespace engine {

// A stick reports where it is (Update); a look pad reports how far it moved (AddMotion), and
// that motion is summed between frames and latched at the start of the next one, so every
// reader in a frame sees the same motion and a frame without any reads 0.
class VirtualAxis {
  public:
    explicit VirtualAxis(std::string name) : name_(std::move(name)) {}
    const std::string& GetName() const { return name_; }
    void Update(float value) { value_ = value; }
    void AddMotion(float amount) {
        pending_ += amount;
        motion_ = true;
    }
    float GetValue() const { return value_; }
    void Latch() {
        if (!motion_) return;
        value_ = pending_;
        pending_ = 0;
    }

  private:
    std::string name_;
    float value_ = 0;
    float pending_ = 0;
    bool motion_ = false;  // fed by AddMotion: latched each frame
};

// Pressed / Released may come at any time; like keys, they show as down / up from the next
// frame on (the input system latches every button at the start of a frame).
class VirtualButton {
  public:
    explicit VirtualButton(std::string name) : name_(std::move(name)) {}
    const std::string& GetName() const { return name_; }
    void Pressed() { latch_.Press(); }
    void Released() { latch_.Release(); }
    bool GetButton() const { return latch_.Held(); }
    bool GetButtonDown() const { return latch_.Down(); }
    bool GetButtonUp() const { return latch_.Up(); }
    void Latch() { latch_.Latch(); }

  private:
    std::string name_;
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
    // Buttons' down / up and axes' motion for the frame that starts.
    void Latch();

  private:
    std::map<std::string, std::shared_ptr<VirtualAxis>, std::less<>> axes_;
    std::map<std::string, std::shared_ptr<VirtualButton>, std::less<>> buttons_;
};

}  // namespace engine
