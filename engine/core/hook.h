// The lifecycle and contact hooks a component class may override, as bits of a type's hook mask.
#pragma once

#include <cstdint>

namespace engine {

// Bit positions in TypeInfo::hookMask. A component is only visited for the hooks its class
// overrides, so an idle component costs nothing per frame.
enum class Hook : uint32_t {
    Awake,
    OnEnable,
    OnDisable,
    Start,
    Update,
    FixedUpdate,
    LateUpdate,
    OnGUI,
    OnDestroy,
    OnTriggerEnter,
    OnTriggerExit,
    OnCollisionEnter,
    OnCollisionExit,
    Count
};

constexpr uint32_t HookBit(Hook h) {
    return 1u << static_cast<uint32_t>(h);
}
constexpr uint32_t kAllHooks = (1u << static_cast<uint32_t>(Hook::Count)) - 1;

}  // namespace engine
