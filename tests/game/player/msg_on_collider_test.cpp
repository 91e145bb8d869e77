/*
 * Checks a signpost that opens an info panel while the player is in contact with it. The fixture
 * builds the panel, its text and the post, and wires them to the sign; the tests then bring the
 * player or a horse to the post, or call ShowGameplayInfo directly, and read the panel and the
 * text.
 */
#include "game/player/msg_on_collider.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/layers.h"
#include "engine/ui/text.h"
#include "trigger_world.h"

namespace game {
namespace {

using testing::TriggerWorldTest;

class MsgOnColliderTest : public TriggerWorldTest {
  protected:
    MsgOnColliderTest() {
        // Held until the constructor ends, so the sign's references and message are set before its
        // lifecycle begins.
        auto hold = world->SuspendLifecycle();
        panelObject = &MakeObject("Info", false);
        text = &world->CreateObject("Text", panelObject).AddComponent<engine::Text>();
        text->text = "an old message";
        engine::Object& post = world->CreateObject("Signpost");
        post.GetTransform().SetPosition({0, 0, 0});
        auto& box = post.AddComponent<engine::BoxCollider>();
        // Half the height of 2, so the post stands on y = 0. Its west face is at x = -0.2.
        box.center = {0, 1, 0};
        box.size = {0.4f, 2, 0.4f};
        box.isStatic = true;
        box.layer = engine::Layers::Environment;
        sign = &post.AddComponent<MsgOnCollider>();
        sign->gameplayInfo = panelObject;
        sign->gameplayInfoText = text;
        sign->msg = "The range lies north.";
    }

    // Walks the warrior from the west along the post's row into the post, by character moves.
    void WalkPlayerInto(float metres) {
        // Starts clear of the post, then asks for the distance in 30 equal moves, about 0.033 a
        // frame for 1 metre. The post is solid and may stop the body sooner, so the argument is
        // the way asked for, not the way covered.
        WalkPlayerTo(-1.5f);
        auto* body = player->GetComponent<engine::CharacterController>();
        for (int frame = 0; frame < 30; ++frame) {
            body->Move({metres / 30, 0, 0});
            world->RunFrames(1);
        }
    }

    engine::Object* panelObject = nullptr;
    engine::Text* text = nullptr;
    MsgOnCollider* sign = nullptr;
};

TEST_F(MsgOnColliderTest, TheMessageShowsWhileThePlayerTouchesTheObject) {
    WalkPlayerInto(1.0f);
    EXPECT_TRUE(panelObject->ActiveSelf());
    EXPECT_EQ(text->text, "The range lies north.");
    Seconds(5);
    EXPECT_TRUE(panelObject->ActiveSelf()) << "no timed hide";

    // Walking away ends the contact, and that closes the panel.
    WalkPlayerTo(-5);
    EXPECT_FALSE(panelObject->ActiveSelf());
}

TEST_F(MsgOnColliderTest, OtherBodiesLeaveThePanelAlone) {
    engine::Object& horse = MakeBody("Horse", "Horse");
    MoveTo(horse, 0.4f);
    EXPECT_FALSE(panelObject->ActiveSelf());
    // The old text proves that nothing was written behind the hidden panel either.
    EXPECT_EQ(text->text, "an old message");
}

TEST_F(MsgOnColliderTest, ShowingReplacesTheTextOfAnOpenPanel) {
    // Opened by hand, so the text must change even when the panel does not go from hidden to
    // shown.
    panelObject->SetActive(true);
    sign->ShowGameplayInfo("Mind the beam.", 3);
    EXPECT_TRUE(panelObject->ActiveSelf());
    EXPECT_EQ(text->text, "Mind the beam.");
}

}  // namespace
}  // namespace game
