/*
 * Checks how a controller file becomes states, parameters, clips and transitions, and which field
 * is named when something in it is wrong. One test loads a complete fixture through Assets, and
 * the others pass inline text to Parse, which refills the shared errors list. States and
 * parameters are referred to by index, so the tests go from a name to an index and back to a name.
 * The error cases compare only the first error reported.
 */
#include "engine/animation/animator_controller.h"

#include <gtest/gtest.h>

#include "engine/scene/assets.h"
#include "engine/scene/load_error.h"
#include "tests/engine/animation/animation_fixture.h"

namespace engine {
namespace {

class ControllerFiles : public ::testing::Test {
  protected:
    // Clears errors first, so the list describes only the latest text. Clips named in the text are
    // looked up through assets, which is opened on the fixture folder.
    std::shared_ptr<AnimatorController> Parse(const std::string& text) {
        Json json;
        std::string error;
        EXPECT_TRUE(ParseJsonText(text, "c.json", &json, &error)) << error;
        errors.clear();
        return AnimatorController::FromJson(json, "assets/c.controller.json", assets, &errors);
    }
    Assets assets{animation_test::FixtureDir()};
    std::vector<LoadError> errors;
};

// The counts and indexes follow test.controller.json, which the animator state tests play as well.
// A state, clip or transition added there may need new numbers here.
TEST_F(ControllerFiles, ReadsStatesBlendsAndTransitions) {
    auto c =
        assets.Load<AnimatorController>("animations/controllers/test.controller.json", &errors);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(errors.empty()) << JoinErrors(errors);
    EXPECT_EQ(c->states[c->startState].name, "idle");
    const ControllerState& move = c->states[c->FindState("move")];
    ASSERT_EQ(move.blend.size(), 2u);
    // "at" is the parameter value at which a clip has full weight, so at speed 2 only the second
    // clip shows.
    EXPECT_EQ(move.blend[1].at, 2);
    EXPECT_EQ(c->parameters[move.blendParameter].name, "speed");
    const ControllerState& strike = c->states[c->FindState("strike")];
    EXPECT_FALSE(strike.loop);
    // "then" is the index of the state that follows when a state that does not loop reaches its
    // end, and thenFade is the length of that fade in seconds.
    EXPECT_EQ(c->states[strike.then].name, "idle");
    EXPECT_FLOAT_EQ(strike.thenFade, 0.2f);
    EXPECT_EQ(c->states[c->FindState("fast")].speed, 2);
    // still_a is used by two states and a blend, but bound once.
    EXPECT_EQ(c->clips.size(), 5u);
    ASSERT_EQ(c->transitions.size(), 5u);
    const Transition& guarded = c->transitions[1];
    ASSERT_EQ(guarded.conditions.size(), 2u);
    EXPECT_EQ(guarded.conditions[1].op, Condition::Op::Equal);
    EXPECT_EQ(guarded.conditions[1].value, 2);
    EXPECT_TRUE(c->transitions[4].from.empty());  // "*"
    EXPECT_FLOAT_EQ(c->transitions[3].after, 1.5f);
}

struct BadController {
    const char* text;
    const char* field;
};

// Uses WithParamInterface because ControllerFiles already derives from ::testing::Test;
// TestWithParam would bring in that base a second time.
class ControllerErrors : public ControllerFiles,
                         public ::testing::WithParamInterface<BadController> {};

TEST_P(ControllerErrors, NameTheFileAndTheField) {
    // The returned controller is dropped, since only the reported errors matter here.
    Parse(GetParam().text);
    ASSERT_FALSE(errors.empty()) << GetParam().text;
    EXPECT_EQ(errors[0].file, "assets/c.controller.json");
    EXPECT_EQ(errors[0].field, GetParam().field) << errors[0].Text();
}

// A macro, because adjacent string literals are joined at compile time and a variable could not
// be. It supplies a valid state, so that the fault a case is about is the one reported.
#define IDLE R"("idle": {"clip": "animations/still_a.clip.json"})"

// A condition given as plain text is named "transitions[0].when", while one in a list also gets
// its index, "when[0]". The parameter's type decides what is allowed: an int needs a comparison,
// and a bool cannot be used with ">". A transition with no condition at all is refused as a whole
// and named "transitions[0]".
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerErrors,
    ::testing::Values(BadController{R"({"states": {}})", "states"},
                      BadController{R"({"states": {)" IDLE R"(}, "start": "nope"})", "start"},
                      BadController{
                          R"({"states": {"idle": {"clip": "animations/none.clip.json"}}})",
                          "states.idle.clip"},
                      BadController{R"({"states": {"idle": {"clip": "animations/still_a.clip.json",
                      "then": "gone"}}})",
                                    "states.idle.then"},
                      BadController{R"({"states": {"idle": {"blend": "speed", "clips": []}}})",
                                    "states.idle.blend"},
                      BadController{R"({"parameters": {"speed": "number"}, "states": {)" IDLE "}}",
                                    "parameters.speed"},
                      BadController{R"({"parameters": {"go": "trigger"}, "states": {)" IDLE R"(},
                      "transitions": [{"from": "idle", "to": "idle", "when": "og"}]})",
                                    "transitions[0].when"},
                      BadController{R"({"parameters": {"n": "int"}, "states": {)" IDLE R"(},
                      "transitions": [{"from": "idle", "to": "idle", "when": ["n"]}]})",
                                    "transitions[0].when[0]"},
                      BadController{R"({"parameters": {"b": "bool"}, "states": {)" IDLE R"(},
                      "transitions": [{"from": "idle", "to": "idle", "when": "b > 1"}]})",
                                    "transitions[0].when"},
                      BadController{R"({"parameters": {"n": "int"}, "states": {)" IDLE R"(},
                      "transitions": [{"from": "idle", "to": "idle", "when": "n ~ 1"}]})",
                                    "transitions[0].when"},
                      BadController{R"({"parameters": {"b": "bool"}, "states": {)" IDLE R"(},
                      "transitions": [{"from": "walk", "to": "idle", "when": "b"}]})",
                                    "transitions[0].from"},
                      BadController{R"({"parameters": {"b": "bool"}, "states": {)" IDLE R"(},
                      "transitions": [{"from": "idle", "to": "run", "when": "b"}]})",
                                    "transitions[0].to"},
                      BadController{R"({"states": {)" IDLE R"(},
                      "transitions": [{"from": "idle", "to": "idle"}]})",
                                    "transitions[0]"}),
    [](const auto& info) { return std::to_string(info.index); });

// The first transition has one good condition and one unknown one. It is dropped whole, because
// keeping just the good half would let it fire on "go" alone. The second stays, which leaves one
// transition and one error.
TEST_F(ControllerFiles, ABrokenTransitionIsLeftOutAndTheRestLoads) {
    auto c = Parse(R"({"parameters": {"go": "trigger"}, "states": {)" IDLE R"(},
        "transitions": [{"from": "idle", "to": "idle", "when": ["go", "nope"]},
                        {"from": "*", "to": "idle", "when": "go"}]})");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->transitions.size(), 1u);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace engine
