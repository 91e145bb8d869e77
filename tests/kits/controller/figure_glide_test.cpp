#include "kits/controller/figure_glide.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace kits {
namespace {

// A body that moves 3 m/s along +z in fixed steps and draws its child figure on the glide.
class SteppingBody : public engine::Component {
  public:
    engine::Object* figure = nullptr;
    FigureGlide glide;
    glm::vec3 drawn{0.0f};

    void FixedUpdate() override {
        const glm::vec3 before = GetTransform().GetPosition();
        GetTransform().SetPosition(before +
                                   glm::vec3(0, 0, 3 * GetWorld().GetTime().fixedDeltaTime));
        glide.Stepped(before, GetTransform().GetPosition(), 0);
    }
    void Update() override {
        drawn = glide.Place(GetWorld(), figure->GetTransform(), GetTransform().GetPosition(), 0);
    }
};

TEST(FigureGlideTest, TheFigureMovesEvenlyOverFramesThatStepUnevenlyAndSnapsAfterATeleport) {
    engine::World world;
    engine::Object& root = world.CreateObject("Body");
    auto& body = root.AddComponent<SteppingBody>();
    body.figure = &world.CreateObject("Figure", &root);
    world.RunFrames(10);
    float last = body.figure->GetTransform().GetPosition().z;
    for (int frame = 0; frame < 30; ++frame) {
        world.Step();
        const float now = body.figure->GetTransform().GetPosition().z;
        // Steps of 1/50 s under frames of 1/60 s: the body jumps 6 cm or not at all, the figure
        // goes 5 cm every frame, never ahead of the body.
        EXPECT_NEAR(now - last, 3.0f / 60, 1e-3f);
        EXPECT_LE(now, root.GetTransform().GetPosition().z + 1e-5f);
        EXPECT_EQ(body.drawn, body.figure->GetTransform().GetPosition());
        last = now;
    }
    root.GetTransform().SetPosition({10, 0, 50});
    world.RunFrames(1);
    // Put somewhere else by other code: drawn there at once, not dragged across.
    EXPECT_LT(
        glm::distance(body.figure->GetTransform().GetPosition(), root.GetTransform().GetPosition()),
        0.07f);
}

}  // namespace
}  // namespace kits
