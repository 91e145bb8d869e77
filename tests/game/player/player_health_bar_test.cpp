/*
 * Puts a health bar next to the real warrior and checks that his current health becomes a fill
 * fraction and a whole-number label.
 */
#include "game/player/player_health_bar.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "panel_world.h"

namespace game::testing {
namespace {

struct BarCase {
    float health;
    float fill;
    const char* label;
};

class PlayerHealthBarTest : public PanelWorldTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(PlayerHealthBarTest, ShowsTheSpawnedWarriorsHealth) {
    const BarCase& c = GetParam();
    engine::Object& object = world->CreateObject("HealthBar");
    auto& bar = object.AddComponent<PlayerHealthBar>();
    auto& fill = world->CreateObject("Fill", &object).AddComponent<engine::Image>();
    auto& label = world->CreateObject("Value", &object).AddComponent<engine::Text>();
    bar.fill = &fill;
    bar.label = &label;
    // The expected fills are fractions of this maximum: 100 / 400 = 0.25, 20 / 400 = 0.05 and 0.4
    // / 400 = 0.001.
    ASSERT_EQ(health->maxHealth, 400);
    // Regeneration could raise the value during the step below, so it is off before the health is
    // set.
    health->regenerate = false;
    health->SetCurrentHealth(c.health);
    world->Step();
    EXPECT_FLOAT_EQ(fill.GetFillAmount(), c.fill);
    EXPECT_EQ(label.text, c.label);
}

INSTANTIATE_TEST_SUITE_P(Health, PlayerHealthBarTest,
                         ::testing::Values(BarCase{400, 1, "400"}, BarCase{100, 0.25f, "100"},
                                           // A sliver left still reads as alive.
                                           BarCase{0.4f, 0.001f, "1"}, BarCase{20, 0.05f, "20"}));

}  // namespace
}  // namespace game::testing
