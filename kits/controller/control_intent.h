// What a body (a character or a horse) is asked to do in one step. The player's devices, every AI
// and scripted tests are controllers that only write this; the body reads nothing else, so an
// enemy fights with exactly the moves the player has.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace kits {

struct ControlIntent {
    // Desired ground movement in world space (x along world X, y along world Z), length 0..1.
    // Controllers turn camera-relative stick input into this before writing it.
    glm::vec2 move{0.0f};
    // Orbit request for a follow camera this step (degrees of yaw and pitch). Bodies ignore it.
    glm::vec2 look{0.0f};
    // Where the character would aim a bow or face while fighting, in world space; zero means
    // "along the movement".
    glm::vec3 aimDirection{0.0f};

    // Held: true for as long as the control is held.
    bool sprint = false;
    bool crouch = false;
    bool block = false;
    bool aim = false;

    // Presses: true in the step a control went down; they collect until a body step takes them.
    bool jump = false;
    bool lightAttack = false;
    bool heavyAttack = false;
    bool fire = false;
    bool lockOn = false;
    bool switchTarget = false;
    bool mount = false;
    bool interact = false;

    // Weapon slot asked for this step (the item manager's numbering), -1 for none.
    int8_t equipSlot = -1;

    // The twelve flags as bits, for checksums and compact logs. Unpack(Pack()) gives the flags
    // back.
    uint16_t PackButtons() const;
    void UnpackButtons(uint16_t bits);
};

}  // namespace kits
