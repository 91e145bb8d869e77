/*
 * Checks the registry of named axes and buttons that on-screen controls feed. Registering hands
 * out a shared control, which its owner feeds directly and readers find by name. Buttons and
 * motion take effect at the next Latch, while an axis position set with Update shows at once.
 */
#include "engine/input/virtual_controls.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(VirtualControls, RegisteringATakenNameSharesTheControl) {
    VirtualControls controls;
    auto a = controls.RegisterVirtualAxis("Horizontal");
    auto b = controls.RegisterVirtualAxis("Horizontal");
    // Both callers hold the same object, so a value fed through one is seen by the other and by
    // FindAxis.
    EXPECT_EQ(a, b);
    a->Update(0.5f);
    EXPECT_EQ(controls.FindAxis("Horizontal")->GetValue(), 0.5f);
    EXPECT_EQ(controls.FindAxis("Vertical"), nullptr);
}

TEST(VirtualControls, UnregisteredControlsVanishButStayUsableByTheirOwner) {
    VirtualControls controls;
    auto axis = controls.RegisterVirtualAxis("Mouse X");
    auto button = controls.RegisterVirtualButton("Jump");
    controls.UnregisterVirtualAxis("Mouse X");
    controls.UnregisterVirtualButton("Jump");
    // Unregistering a name that is already gone does nothing.
    controls.UnregisterVirtualButton("Jump");
    EXPECT_FALSE(controls.AxisExists("Mouse X"));
    EXPECT_FALSE(controls.ButtonExists("Jump"));
    // The returned handle keeps the control alive after the registry has dropped it. The value 2
    // also shows that a control does not clamp.
    axis->Update(2);
    button->Pressed();
    EXPECT_EQ(axis->GetValue(), 2);
}

TEST(VirtualControls, ButtonsShowPressesFromTheNextLatch) {
    VirtualControls controls;
    auto jump = controls.RegisterVirtualButton("Jump");
    jump->Pressed();
    EXPECT_FALSE(jump->GetButtonDown());
    controls.Latch();
    EXPECT_TRUE(jump->GetButtonDown());
    EXPECT_TRUE(controls.FindButton("Jump")->GetButton());
    jump->Released();
    controls.Latch();
    EXPECT_TRUE(jump->GetButtonUp());
    EXPECT_FALSE(jump->GetButton());
}

TEST(VirtualControls, MotionAxesShowEachFramesSumForThatFrameOnly) {
    VirtualControls controls;
    auto look = controls.RegisterVirtualAxis("Mouse X");
    auto stick = controls.RegisterVirtualAxis("Horizontal");
    // Motion adds up until the latch: 1.5 - 0.5 = 1.
    look->AddMotion(1.5f);
    look->AddMotion(-0.5f);
    stick->Update(0.25f);
    EXPECT_EQ(look->GetValue(), 0) << "motion shows from the next latch";
    controls.Latch();
    EXPECT_EQ(look->GetValue(), 1);
    EXPECT_EQ(stick->GetValue(), 0.25f);
    // No motion arrived since the last latch, so the sum shown is 0.
    controls.Latch();
    EXPECT_EQ(look->GetValue(), 0);
    EXPECT_EQ(stick->GetValue(), 0.25f) << "a position stays until fed again";
}

}  // namespace
}  // namespace engine
