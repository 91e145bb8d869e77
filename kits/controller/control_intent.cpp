#include "kits/controller/control_intent.h"

namespace kits {

namespace {

// One table drives both directions so a new flag cannot be packed without being unpacked.
constexpr bool ControlIntent::*kButtonBits[] = {
    &ControlIntent::sprint,       &ControlIntent::crouch, &ControlIntent::block,
    &ControlIntent::aim,          &ControlIntent::jump,   &ControlIntent::lightAttack,
    &ControlIntent::heavyAttack,  &ControlIntent::fire,   &ControlIntent::lockOn,
    &ControlIntent::switchTarget, &ControlIntent::mount,  &ControlIntent::interact,
};

}  // namespace

uint16_t ControlIntent::PackButtons() const {
    uint16_t bits = 0;
    for (unsigned i = 0; i < std::size(kButtonBits); ++i) {
        if (this->*kButtonBits[i]) bits = static_cast<uint16_t>(bits | (1u << i));
    }
    return bits;
}

void ControlIntent::UnpackButtons(uint16_t bits) {
    for (unsigned i = 0; i < std::size(kButtonBits); ++i) {
        this->*kButtonBits[i] = (bits & (1u << i)) != 0;
    }
}

}  // namespace kits
