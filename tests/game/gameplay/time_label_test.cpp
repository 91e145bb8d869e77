/*
 * Pins how TimeMenuManager::LabelText turns seconds into a minutes and seconds label: fractions
 * are dropped toward zero, so 59.98 gives "00 : 59" and 125.5 gives "02 : 05", and minutes may
 * outgrow two digits, as 6000.5 gives "100 : 00".
 */
#include <gtest/gtest.h>

#include "game/gameplay/time_menu_manager.h"

namespace game {
namespace {

struct LabelCase {
    float seconds;
    const char* shown;
};

TEST(TimeLabelTest, TruncatesMinutesAndSecondsTowardZero) {
    const LabelCase cases[] = {
        {59.98f, "00 : 59"},
        {125.5f, "02 : 05"},
        {0.0f, "00 : 00"},
        {60.0f, "01 : 00"},
        {0.99f, "00 : 00"},
        {600.0f, "10 : 00"},
        {6000.5f, "100 : 00"},
        // Negative values keep their sign in both parts.
        {-5.5f, "00 : -05"},
        {-65.5f, "-01 : -05"},
        {-120.0f, "-02 : 00"},
    };
    for (const LabelCase& c : cases) {
        EXPECT_EQ(TimeMenuManager::LabelText(c.seconds), c.shown) << c.seconds;
    }
}

}  // namespace
}  // namespace game
