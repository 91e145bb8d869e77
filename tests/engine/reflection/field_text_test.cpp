/*
 * Checks how reflected fields of a Holder are set from text or JSON and written back as text.
 * FieldOf looks a field up by name, and the parameter tables then drive three kinds of test:
 * accepted text and its written form, refused text, and JSON with its stricter kinds. In the
 * refusal tests the old value has to survive. References to objects and components need a
 * resolver, so they are tested separately against a world.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/world_resolver.h"
#include "tests/engine/scene/scene_test_types.h"

namespace {

using scene_test::Holder;

// Registers the types itself before the lookup, which is harmless after the fixture has done so,
// because registering again changes nothing. The name must be that of a registered field of
// Holder.
const engine::FieldInfo& FieldOf(const char* name) {
    scene_test::RegisterTestTypes();
    const engine::FieldInfo* field = engine::TypeOf<Holder>().FindField(name);
    EXPECT_NE(field, nullptr) << name;
    return *field;
}

class FieldText : public ::testing::Test {
  protected:
    // Registered before the members below add components, so they get the registered type.
    bool registered_ = (scene_test::RegisterTestTypes(), true);
    engine::World world;
    Holder& holder = world.CreateObject("H").AddComponent<Holder>();
};

// text and written differ where input is normalised: "+3" comes back as "3", and "1e3" in speed as
// "1000".
struct RoundTrip {
    const char* field;
    const char* text;
    const char* written;  // what GetText gives back afterwards
};

// FieldText already derives from Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class FieldRoundTrip : public FieldText, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(FieldRoundTrip, SetTextThenGetText) {
    const RoundTrip& row = GetParam();
    const engine::FieldInfo& field = FieldOf(row.field);
    std::string error;
    // There is no resolver here, so the reference rows of this table can only use null.
    ASSERT_TRUE(field.SetText(&holder, row.text, nullptr, &error)) << error;
    EXPECT_EQ(field.GetText(&holder), row.written);
    // What was written reads back to the same value.
    ASSERT_TRUE(field.SetText(&holder, field.GetText(&holder), nullptr, &error)) << error;
    EXPECT_EQ(field.GetText(&holder), row.written);
}

// Weapon's values are Axe 0, Club 1 and Bow 4, which is why "4" is written as Bow. In "#FF000080"
// the last pair is alpha: 0x80 is 128, and 128 / 255 gives 0.5019608. A tint of three numbers gets
// alpha 1, and members left out of stats show their defaults, such as speed 2.5.
INSTANTIATE_TEST_SUITE_P(
    Types, FieldRoundTrip,
    ::testing::Values(
        RoundTrip{"count", "42", "42"}, RoundTrip{"count", " -7 ", "-7"},
        RoundTrip{"count", "+3", "3"}, RoundTrip{"count", "-2147483648", "-2147483648"},
        RoundTrip{"speed", "0.1", "0.1"}, RoundTrip{"speed", "3", "3"},
        RoundTrip{"speed", "1e3", "1000"}, RoundTrip{"speed", "-0.25", "-0.25"},
        RoundTrip{"precise", "1e20", "100000000000000000000"},
        RoundTrip{"precise", "0.30000000000000004", "0.30000000000000004"},
        RoundTrip{"flag", "true", "true"}, RoundTrip{"flag", "false", "false"},
        RoundTrip{"label", "Hello, world", "Hello, world"}, RoundTrip{"label", "", ""},
        RoundTrip{"weapon", "Club", "Club"}, RoundTrip{"weapon", "4", "Bow"},
        RoundTrip{"size", "[1, 2.5]", "[1, 2.5]"}, RoundTrip{"offset", "(1,2,3)", "[1, 2, 3]"},
        RoundTrip{"box", "[0, 0, 1, 1]", "[0, 0, 1, 1]"},
        RoundTrip{"turn", "[0, 0, 0, 1]", "[0, 0, 0, 1]"},
        RoundTrip{"tint", "[1, 0.5, 0]", "[1, 0.5, 0, 1]"},
        RoundTrip{"tint", "#FF000080", "[1, 0, 0, 0.5019608]"},
        RoundTrip{"numbers", "[1, 2, 3]", "[1, 2, 3]"}, RoundTrip{"numbers", "[]", "[]"},
        RoundTrip{"words", "[a, \"b, c\", \"\"]", "[\"a\", \"b, c\", \"\"]"},
        RoundTrip{"weapons", "[Axe, 1, \"Bow\"]", "[Axe, Club, Bow]"},
        RoundTrip{"stats", "{level: 3, title: \"x, y\"}",
                  "{level: 3, speed: 2.5, title: \"x, y\", weapon: Axe}"},
        RoundTrip{"target", "null", "null"}, RoundTrip{"spawn", "null", "null"}));

struct BadText {
    const char* field;
    const char* text;
    const char* why;  // part of the error message
};

class FieldRejects : public FieldText, public ::testing::WithParamInterface<BadText> {};

TEST_P(FieldRejects, InvalidTextLeavesTheFieldUnchanged) {
    const BadText& row = GetParam();
    const engine::FieldInfo& field = FieldOf(row.field);
    // These differ from the defaults, so a refused text that reset a field would be noticed as
    // well as one that wrote part of it. For "[1, x, 3]" the list must still be 9, 8 although the
    // first item was readable.
    holder.count = 5;
    holder.speed = 1.5f;
    holder.numbers = {9, 8};
    holder.weapon = scene_test::Weapon::Club;
    std::string before = field.GetText(&holder);
    std::string error;
    EXPECT_FALSE(field.SetText(&holder, row.text, nullptr, &error));
    EXPECT_NE(error.find(row.why), std::string::npos) << error;
    EXPECT_EQ(field.GetText(&holder), before);
}

// The numeric rows sit just past a limit or far beyond it: 2147483648 is one more than the largest
// 32-bit int, 1e39 exceeds a float and 1e400 a double. Items count from zero, so the x in "[1, x,
// 3]" is item 1. Weapon 2 falls in the gap between Club 1 and Bow 4. "Somewhere" is refused
// because no resolver is passed.
INSTANTIATE_TEST_SUITE_P(
    Types, FieldRejects,
    ::testing::Values(
        BadText{"count", "2147483648", "out of range"},
        BadText{"count", "-2147483649", "out of range"},
        BadText{"count", "99999999999999999999999", "out of range"},
        BadText{"count", "0.4", "whole number"}, BadText{"count", "", "whole"},
        BadText{"count", "12abc", "whole number"}, BadText{"speed", "1e39", "out of range"},
        BadText{"speed", "nan", "number"}, BadText{"speed", "inf", "number"},
        BadText{"speed", "fast", "number"}, BadText{"precise", "1e400", "out of range"},
        BadText{"flag", "yes", "true or false"}, BadText{"flag", "1", "true or false"},
        BadText{"weapon", "0.4", "not a value of Weapon"},
        BadText{"weapon", "Sword", "not a value of Weapon"},
        BadText{"weapon", "2", "not a value of Weapon"}, BadText{"offset", "[1, 2]", "3 numbers"},
        BadText{"offset", "1, 2, 3", "expected"}, BadText{"turn", "[0, 0, 0, 0]", "all zeros"},
        BadText{"tint", "#GG0000", "hex"}, BadText{"numbers", "[1, x, 3]", "item 1"},
        BadText{"numbers", "[1, 2", "expected"}, BadText{"numbers", "[1,,2]", "empty"},
        BadText{"stats", "{level: 1.5}", "level"},
        BadText{"stats", "{height: 2}", "no field \"height\""},
        BadText{"target", "Somewhere", "cannot look up"}));

TEST_F(FieldText, EnumsAcceptNamesAndNumbersOfTheirValuesOnly) {
    const engine::FieldInfo& field = FieldOf("weapon");
    EXPECT_TRUE(field.SetText(&holder, "1"));
    EXPECT_EQ(holder.weapon, scene_test::Weapon::Club);
    EXPECT_TRUE(field.SetText(&holder, "Bow"));
    EXPECT_EQ(holder.weapon, scene_test::Weapon::Bow);
    nlohmann::json number = 0, fraction = 0.4, name = "Club";
    engine::FieldError error;
    EXPECT_TRUE(field.SetJson(&holder, number, nullptr, &error));
    EXPECT_EQ(holder.weapon, scene_test::Weapon::Axe);
    // 0.4 must be refused and not cut to 0, which would pass as Axe.
    EXPECT_FALSE(field.SetJson(&holder, fraction, nullptr, &error));
    EXPECT_EQ(holder.weapon, scene_test::Weapon::Axe);
    EXPECT_TRUE(field.SetJson(&holder, name, nullptr, &error));
    EXPECT_EQ(holder.weapon, scene_test::Weapon::Club);
}

// written is compared after refusals too. There it is the value from before the call: 5 for count,
// which the test sets, and the default for the other fields.
struct JsonCase {
    const char* field;
    const char* json;
    bool accepted;
    const char* written;  // GetText afterwards (unchanged "5" / default when refused)
};

class FieldJson : public FieldText, public ::testing::WithParamInterface<JsonCase> {};

TEST_P(FieldJson, SetJsonChecksKindAndRange) {
    const JsonCase& row = GetParam();
    const engine::FieldInfo& field = FieldOf(row.field);
    holder.count = 5;
    engine::FieldError error;
    EXPECT_EQ(field.SetJson(&holder, nlohmann::json::parse(row.json), nullptr, &error),
              row.accepted)
        << error.message;
    EXPECT_EQ(field.GetText(&holder), row.written);
}

// JSON kinds are strict where text is not: 7.0 passes as a whole number, but the string "7" and
// true do not. 4294967296 is 2 to the power of 32 and would wrap to 0 in a 32-bit int. Three
// numbers for turn are angles in degrees, so 90 about the second axis gives sin 45 and cos 45,
// both 0.70710677. In the last row the unknown member "rank" refuses the whole list, including its
// good first element.
INSTANTIATE_TEST_SUITE_P(
    Types, FieldJson,
    ::testing::Values(JsonCase{"count", "7", true, "7"}, JsonCase{"count", "7.0", true, "7"},
                      JsonCase{"count", "7.5", false, "5"}, JsonCase{"count", "\"7\"", false, "5"},
                      JsonCase{"count", "4294967296", false, "5"},
                      JsonCase{"count", "true", false, "5"},
                      JsonCase{"speed", "\"fast\"", false, "1"},
                      JsonCase{"speed", "1e300", false, "1"}, JsonCase{"flag", "0", false, "false"},
                      JsonCase{"label", "12", false, ""},
                      JsonCase{"offset", "[1, 2, \"3\"]", false, "[0, 0, 0]"},
                      JsonCase{"turn", "[0, 90, 0]", true, "[0, 0.70710677, 0, 0.70710677]"},
                      JsonCase{"tint", "\"#00FF00\"", true, "[0, 1, 0, 1]"},
                      JsonCase{"numbers", "[1, 2.5]", false, "[]"},
                      JsonCase{"levels", "[{\"level\": 2}, {\"title\": \"b\"}]", true,
                               "[{level: 2, speed: 2.5, title: \"none\", weapon: Axe}, "
                               "{level: 1, speed: 2.5, title: \"b\", weapon: Axe}]"},
                      JsonCase{"levels", "[{\"level\": 2}, {\"rank\": 1}]", false, "[]"}));

TEST_F(FieldText, NestedJsonErrorsNameTheElementAndMember) {
    engine::FieldError error;
    EXPECT_FALSE(FieldOf("levels").SetJson(
        &holder, nlohmann::json::parse(R"([{"level": 2}, {"weapon": "Sword"}])"), nullptr, &error));
    // The path joins the index, counted from zero, and the member name, so it points at the weapon
    // of the second element.
    EXPECT_EQ(error.path, "[1].weapon");
    EXPECT_NE(error.message.find("\"Sword\" is not a value of Weapon"), std::string::npos);
}

TEST_F(FieldText, ReferencesReadAndWriteObjectPathsThroughAResolver) {
    engine::InstallSceneModule(world);
    engine::WorldResolver refs(world);
    engine::Object& parent = world.CreateObject("Parent");
    engine::Object& child = world.CreateObject("Child", &parent);
    // Only the child gets a Tracker. The same component field must therefore refuse "Parent" and
    // accept "Parent/Child", although both paths name existing objects.
    child.AddComponent<scene_test::Tracker>();

    const engine::FieldInfo& target = FieldOf("target");
    ASSERT_TRUE(target.SetText(&holder, "Parent/Child", &refs));
    EXPECT_EQ(holder.target.Get(), &child);
    EXPECT_EQ(target.GetText(&holder), "Parent/Child");

    const engine::FieldInfo& tracker = FieldOf("tracker");
    std::string error;
    EXPECT_FALSE(tracker.SetText(&holder, "Parent", &refs, &error));
    EXPECT_NE(error.find("has no Tracker"), std::string::npos) << error;
    ASSERT_TRUE(tracker.SetText(&holder, "Parent/Child", &refs, &error)) << error;
    // A component reference is given as the path of an object, and the resolver picks the matching
    // component on it.
    EXPECT_EQ(holder.tracker.Get(), child.GetComponent<scene_test::Tracker>());

    ASSERT_TRUE(FieldOf("targets").SetText(&holder, "[Parent, null, Parent/Child]", &refs));
    EXPECT_EQ(FieldOf("targets").GetText(&holder), "[Parent, null, Parent/Child]");
    EXPECT_FALSE(target.SetText(&holder, "Parent/Nobody", &refs, &error));
    EXPECT_EQ(error, "no object \"Parent/Nobody\"");
    // The failed lookup of "Parent/Nobody" must leave the earlier target in place, not clear it.
    EXPECT_EQ(holder.target.Get(), &child);
}

TEST_F(FieldText, ComponentEnabledIsAPropertyInheritedByEveryComponent) {
    const engine::FieldInfo* enabled = engine::TypeOf<Holder>().FindField("enabled");
    ASSERT_NE(enabled, nullptr);
    // The property belongs to the Component base, so the pointer passed is that of the base part
    // of holder.
    EXPECT_EQ(enabled->GetText(static_cast<engine::Component*>(&holder)), "true");
    EXPECT_TRUE(enabled->SetText(static_cast<engine::Component*>(&holder), "false"));
    EXPECT_FALSE(holder.IsEnabled());
    // "off" is no boolean text, so it is refused, and the component stays disabled from the call
    // before.
    EXPECT_FALSE(enabled->SetText(static_cast<engine::Component*>(&holder), "off"));
    EXPECT_FALSE(holder.IsEnabled());
}

}  // namespace
