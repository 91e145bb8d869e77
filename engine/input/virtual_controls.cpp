/*
 * Keeps virtual axes and buttons in two maps by name, with three templates doing the same work for
 * both. The map and the widget that registered a control share its ownership, and each new control
 * gets a weak link to the common listener.
 */
#include "engine/input/virtual_controls.h"

namespace engine {
namespace {

template <class Control, class Map>
std::shared_ptr<Control> Register(Map& map, std::string name,
                                  std::weak_ptr<const VirtualControlListener> listener) {
    auto it = map.find(name);
    if (it != map.end()) return it->second;
    // The name is copied into the control first, because the next line moves it into the map key.
    auto control = std::make_shared<Control>(name, std::move(listener));
    map.emplace(std::move(name), control);
    return control;
}

template <class Map>
void Unregister(Map& map, std::string_view name) {
    auto it = map.find(name);
    // Only the map's reference goes. An owner may still hold the button, but LatchButtons no
    // longer reaches it.
    if (it != map.end()) map.erase(it);
}

// The maps compare with std::less<>, so a string_view is looked up without building a string.
template <class Map>
auto Find(const Map& map, std::string_view name) -> decltype(map.begin()->second.get()) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second.get();
}

}  // namespace

std::shared_ptr<VirtualAxis> VirtualControls::RegisterVirtualAxis(std::string name) {
    return Register<VirtualAxis>(axes_, std::move(name), listener_);
}

std::shared_ptr<VirtualButton> VirtualControls::RegisterVirtualButton(std::string name) {
    return Register<VirtualButton>(buttons_, std::move(name), listener_);
}

void VirtualControls::UnregisterVirtualAxis(std::string_view name) {
    Unregister(axes_, name);
}

void VirtualControls::UnregisterVirtualButton(std::string_view name) {
    Unregister(buttons_, name);
}

const VirtualAxis* VirtualControls::FindAxis(std::string_view name) const {
    return Find(axes_, name);
}

const VirtualButton* VirtualControls::FindButton(std::string_view name) const {
    return Find(buttons_, name);
}

void VirtualControls::LatchButtons() {
    for (auto& [name, button] : buttons_) button->Latch();
}

}  // namespace engine
