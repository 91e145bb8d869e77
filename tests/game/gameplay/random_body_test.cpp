/*
 * Checks that a body dressed at random gives all its parts the same material each time it is
 * shown. Body builds a hidden object with three renderers and the list to pick from, Show switches
 * it off and on to trigger a pick, and the tests compare the published index with what the
 * renderers wear. Body comes first, since it fills the lists that a showing reads.
 */
#include "game/gameplay/random_body.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/log.h"
#include "presentation_world.h"

namespace game {
namespace {

engine::Material Cloth(float red) {
    engine::Material m;
    m.color = {red, 0.2f, 0.2f, 1};
    return m;
}

class RandomBodyTest : public testing::PresentationTest {
  protected:
    // A body of three parts; the object stays hidden until Show.
    RandomBody& Body(std::vector<engine::Material> mats) {
        root.SetActive(false);
        for (const char* part : {"Torso", "Legs", "Arms"}) {
            auto& renderer = world->CreateObject(part, &root).AddComponent<engine::MeshRenderer>();
            renderer.materials = {Cloth(0.9f), Cloth(0.8f)};
            parts.push_back(&renderer);
        }
        auto& body = root.AddComponent<RandomBody>();
        for (engine::MeshRenderer* part : parts) body.meshes.emplace_back(part);
        body.mats = std::move(mats);
        return body;
    }
    void Show() {
        // Switching off first makes each call a real change from hidden to shown, even when the
        // body is already on show.
        root.SetActive(false);
        root.SetActive(true);
    }
    engine::Object& root = Place("Villager");
    std::vector<engine::MeshRenderer*> parts;
};

TEST_F(RandomBodyTest, WithOneMaterialEveryShowingWearsIt) {
    RandomBody& body = Body({Cloth(0.1f)});
    for (int i = 0; i < 10; ++i) {
        Show();
        EXPECT_EQ(body.value, 0);
        for (engine::MeshRenderer* part : parts) ASSERT_EQ(part->GetMaterial(), Cloth(0.1f));
    }
}

TEST_F(RandomBodyTest, EveryPartWearsTheSamePickAndThePicksVary) {
    const std::vector<engine::Material> mats{Cloth(0.1f), Cloth(0.3f), Cloth(0.5f), Cloth(0.7f)};
    RandomBody& body = Body(mats);
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        Show();
        // The range is asserted first because the value indexes mats below.
        ASSERT_GE(body.value, 0);
        ASSERT_LT(body.value, 4);
        seen.insert(body.value);
        for (engine::MeshRenderer* part : parts) {
            ASSERT_EQ(part->GetMaterial(), mats[static_cast<size_t>(body.value)]);
        }
    }
    // If the four picks are equally likely, 60 showings miss a given one with chance 0.75^60,
    // about 3 in 100 million.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(RandomBodyTest, WithNoMaterialsTheBodyKeepsItsOwnAndTheSetUpErrorIsLogged) {
    Body({});
    engine::LogCapture log;
    Show();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    for (engine::MeshRenderer* part : parts) EXPECT_EQ(part->GetMaterial(), Cloth(0.9f));
}

}  // namespace
}  // namespace game
