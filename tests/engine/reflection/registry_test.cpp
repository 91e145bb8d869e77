/*
 * Checks the type registry and the calls made through it. The first tests look types up by name
 * and cover repeated registration, name clashes and what a derived type inherits. The Methods
 * fixture then invokes Holder's methods by name with loosely typed arguments, and holder.calls
 * records what arrived. An argument that does not fit throws SetupError before the method runs.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/scene/scene_test_types.h"

namespace {

using scene_test::Holder;

class Registry : public ::testing::Test {
  protected:
    // Registered before the members below add components, so they get the registered type.
    bool registered_ = (scene_test::RegisterTestTypes(), true);
    engine::World world;
};

TEST_F(Registry, FindsRegisteredTypesByNameWithTheirKind) {
    auto& registry = engine::Registry::Get();
    ASSERT_NE(registry.Find("Holder"), nullptr);
    EXPECT_EQ(registry.Find("Holder"), &engine::TypeOf<Holder>());
    EXPECT_EQ(registry.Find("Holder")->kind, engine::TypeKind::Component);
    EXPECT_EQ(registry.Find("Stats")->kind, engine::TypeKind::Struct);
    EXPECT_EQ(registry.Find("Weapon")->kind, engine::TypeKind::Enum);
    EXPECT_EQ(registry.Find("Prefab")->kind, engine::TypeKind::Asset);
    EXPECT_EQ(registry.Find("Nothing"), nullptr);
}

TEST_F(Registry, RegisteringAgainChangesNothing) {
    // The fixture has already registered everything, so these counts must survive both a full
    // second round and a single repeated registration.
    size_t types = engine::Registry::Get().Types().size();
    size_t fields = engine::TypeOf<Holder>().fields.size();
    scene_test::RegisterTestTypes();
    engine::RegisterComponent<Holder>("Holder");
    EXPECT_EQ(engine::Registry::Get().Types().size(), types);
    EXPECT_EQ(engine::TypeOf<Holder>().fields.size(), fields);
}

TEST_F(Registry, ANameTakenByAnotherTypeIsRefusedWithAnError) {
    // A distinct C++ type that asks for a name already in use. The first owner keeps the name, and
    // the clash is logged instead of thrown.
    struct Intruder : engine::Component {};
    engine::LogCapture log;
    engine::RegisterComponent<Intruder>("Holder");
    EXPECT_EQ(engine::Registry::Get().Find("Holder"), &engine::TypeOf<Holder>());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "registered twice"));
}

TEST_F(Registry, DerivedTypesInheritFieldsAndHooksAreThoseOverridden) {
    const engine::TypeInfo& special = engine::TypeOf<scene_test::SpecialTracker>();
    EXPECT_EQ(special.base, &engine::TypeOf<scene_test::Tracker>());
    EXPECT_TRUE(special.IsA(engine::TypeOf<scene_test::Tracker>()));
    EXPECT_NE(special.FindField("special"), nullptr);
    // "count" is a member of Tracker and "enabled" comes from Component, so the lookup has to
    // reach through both levels of bases.
    EXPECT_NE(special.FindField("count"), nullptr);
    EXPECT_NE(special.FindField("enabled"), nullptr);
    EXPECT_TRUE(special.Overrides(engine::Hook::Awake));
    EXPECT_TRUE(special.Overrides(engine::Hook::Start));
    EXPECT_FALSE(special.Overrides(engine::Hook::Update));
    EXPECT_FALSE(engine::TypeOf<Holder>().Overrides(engine::Hook::Awake));
}

TEST_F(Registry, AFieldOfTheBaseWorksOnADerivedComponent) {
    auto& special = world.CreateObject("S").AddComponent<scene_test::SpecialTracker>();
    const engine::FieldInfo* count =
        engine::TypeOf<scene_test::SpecialTracker>().FindField("count");
    ASSERT_TRUE(count->SetText(&special, "12"));
    EXPECT_EQ(special.count, 12);
}

// The Registry base is constructed first, so the types are registered before the members here
// create an object and add a component.
class Methods : public Registry {
  protected:
    engine::Object& object = world.CreateObject("O");
    Holder& holder = object.AddComponent<Holder>();
    // A failed ASSERT leaves only this helper, not the test that called it. Exceptions from Invoke
    // pass through, which the EXPECT_THROW checks rely on.
    void Call(const char* name, const engine::Argument& arg) {
        const engine::MethodInfo* m = engine::TypeOf<Holder>().FindMethod(name);
        ASSERT_NE(m, nullptr) << name;
        m->Invoke(&holder, arg);
    }
};

TEST_F(Methods, TakeNothingOrOneArgumentOfTheDeclaredKind) {
    Call("Fire", {});
    Call("SetCount", 3);
    Call("Say", "hello");
    Call("Pick", "Bow");
    Call("Pick", 1);
    Call("Follow", engine::Ref<engine::Object>(&object));
    Call("Follow", {});
    // Bow arrives as its number 4, and the empty argument given to Follow arrives as a null
    // reference.
    EXPECT_EQ(holder.calls, (std::vector<std::string>{"Fire", "SetCount 3", "Say hello", "Pick 4",
                                                      "Pick 1", "Follow O", "Follow null"}));
    Call("SetSpeed", 2);  // a whole number is a fine float
    EXPECT_FLOAT_EQ(holder.speed, 2.0f);
}

TEST_F(Methods, ComponentParametersTakeTheComponentOfTheGivenObject) {
    engine::Object& other = world.CreateObject("Other");
    other.AddComponent<scene_test::Tracker>().count = 9;
    // The argument is an object, but Watch receives the Tracker found on it. The fixture's own
    // object has only a Holder, so passing that one throws below.
    Call("Watch", engine::Ref<engine::Object>(&other));
    EXPECT_EQ(holder.calls.back(), "Watch 9");
    EXPECT_THROW(Call("Watch", engine::Ref<engine::Object>(&object)), engine::SetupError);
}

TEST_F(Methods, AnArgumentThatDoesNotFitIsASetupError) {
    EXPECT_THROW(Call("SetCount", "three"), engine::SetupError);
    EXPECT_THROW(Call("SetCount", 2.5), engine::SetupError);
    EXPECT_THROW(Call("Pick", "Sword"), engine::SetupError);
    // 2 is a whole number but lies between Club 1 and Bow 4, so it names no Weapon.
    EXPECT_THROW(Call("Pick", 2), engine::SetupError);
    EXPECT_THROW(Call("Say", 4), engine::SetupError);
    EXPECT_TRUE(holder.calls.empty());
    const engine::MethodInfo* pick = engine::TypeOf<Holder>().FindMethod("Pick");
    EXPECT_EQ(pick->parameter, engine::ParameterKind::Enum);
    // CheckArgument applies the parameter's rule without calling the method and returns its
    // complaint as text instead of throwing.
    EXPECT_NE(engine::CheckArgument(*pick, engine::Argument(0.4)), "");
    EXPECT_EQ(engine::CheckArgument(*pick, engine::Argument("Club")), "");
}

TEST_F(Methods, ArgumentsFromTextFollowTheParameter) {
    const engine::MethodInfo* pick = engine::TypeOf<Holder>().FindMethod("Pick");
    const engine::MethodInfo* setCount = engine::TypeOf<Holder>().FindMethod("SetCount");
    engine::Argument arg;
    std::string error;
    ASSERT_TRUE(engine::ArgumentFromText(*pick, "Club", nullptr, &arg, &error)) << error;
    // The enum name has already become its number by the time the text is parsed.
    EXPECT_EQ(arg.AsInt(), 1);
    EXPECT_FALSE(engine::ArgumentFromText(*pick, "0.4", nullptr, &arg, &error));
    EXPECT_FALSE(engine::ArgumentFromText(*setCount, "0.4", nullptr, &arg, &error));
    // Parsing asks only for a whole number, so 99999999999 gets through here. Invoke then compares
    // it with the int parameter, whose largest value is 2147483647, and throws.
    ASSERT_TRUE(engine::ArgumentFromText(*setCount, "99999999999", nullptr, &arg, &error));
    EXPECT_THROW(setCount->Invoke(&holder, arg), engine::SetupError);  // too big for an int
}

}  // namespace
