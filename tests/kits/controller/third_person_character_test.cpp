#include "kits/controller/third_person_character.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "tests/kits/controller/body_world.h"

namespace kits::test {
namespace {

using CharacterTest = BodyWorld;

TEST_F(CharacterTest, RunsAtTheStickPaceAndFacesTheWayItGoes) {
    Hold(Moving(1, 0), 2.0);
    glm::vec3 velocity = character->GetVelocity();
    EXPECT_NEAR(velocity.x, character->runSpeed, 0.05);
    EXPECT_NEAR(velocity.z, 0, 0.05);
    EXPECT_NEAR(character->GetYaw(), 90, 2);
    EXPECT_NEAR(Position().y, 0, 0.02);
    EXPECT_FALSE(character->IsAirborne());
}

}  // namespace
}  // namespace kits::test
