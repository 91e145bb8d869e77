/*
 * Runs a table of SDL key and scancode pairs through KeyFromSdl, one test per row, and compares
 * the game key that comes out. The rows take both ends of the letter and digit ranges, two keys
 * that stand in for another (back gives Escape, keypad Enter gives Return) and one that the game
 * does not use.
 */
#include "frontend/key_map.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

using engine::KeyCode;

struct KeyCase {
    SDL_Keycode key;
    SDL_Scancode scancode;
    // Empty means that the key has no game counterpart, as the Caps Lock row expects.
    std::optional<KeyCode> expected;
};

class KeyMapTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapTest, MapsSdlKeysToGameKeys) {
    EXPECT_EQ(KeyFromSdl(GetParam().key, GetParam().scancode), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMapTest,
    ::testing::Values(KeyCase{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KeyCode::Escape},
                      KeyCase{SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, KeyCode::Escape},
                      KeyCase{SDLK_g, SDL_SCANCODE_G, KeyCode::G},
                      KeyCase{SDLK_a, SDL_SCANCODE_A, KeyCode::A},
                      KeyCase{SDLK_z, SDL_SCANCODE_Z, KeyCode::Z},
                      KeyCase{SDLK_0, SDL_SCANCODE_0, KeyCode::Alpha0},
                      KeyCase{SDLK_9, SDL_SCANCODE_9, KeyCode::Alpha9},
                      KeyCase{SDLK_F11, SDL_SCANCODE_F11, KeyCode::F11},
                      KeyCase{SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KeyCode::Return},
                      KeyCase{SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
                      KeyCase{SDLK_UP, SDL_SCANCODE_UP, KeyCode::UpArrow},
                      KeyCase{SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, std::nullopt}));

}  // namespace
}  // namespace frontend
