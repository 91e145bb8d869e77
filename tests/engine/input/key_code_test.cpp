/*
 * Checks the mapping between KeyCode values and their names in both directions, including names
 * that must be refused.
 */
#include "engine/input/key_code.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(KeyCode, EveryKeyRoundTripsThroughItsName) {
    // The loop relies on the key values running from 0 to kKeyCodeCount - 1 without gaps.
    for (int i = 0; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyName(key)), key) << KeyName(key);
    }
}

TEST(KeyCode, NamesMatchIgnoringCase) {
    EXPECT_EQ(KeyCodeFromName("Escape"), KeyCode::Escape);
    EXPECT_EQ(KeyCodeFromName("escape"), KeyCode::Escape);
    EXPECT_EQ(KeyCodeFromName("g"), KeyCode::G);
    EXPECT_EQ(KeyCodeFromName("SPACE"), KeyCode::Space);
    EXPECT_EQ(KeyName(KeyCode::Alpha1), "Alpha1");
}

TEST(KeyCode, UnknownNamesAreRefused) {
    EXPECT_FALSE(KeyCodeFromName(""));
    EXPECT_FALSE(KeyCodeFromName("Esc ape"));
    // Count is an end marker and not a key, so its name is refused and KeyName gives "None" for
    // it.
    EXPECT_FALSE(KeyCodeFromName("Count"));
    EXPECT_EQ(KeyName(KeyCode::Count), "None");
}

}  // namespace
}  // namespace engine
