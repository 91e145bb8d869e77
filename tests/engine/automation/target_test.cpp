/*
 * Checks how a text target is resolved against a scene into an object and, for some forms, one of
 * its components, and how a field or operation name is then looked up on that result. The
 * parameterized suites run one text per case through ResolveTarget, and the member suite passes
 * the resolved target on to FindTargetField. The single tests cover changes made to the scene
 * first, operations, the resolver and activity descriptions. The failure tables compare whole
 * messages, so renaming, adding or reordering objects or components in the fixture's scene changes
 * strings expected here.
 */
#include "engine/automation/target.h"

#include <ostream>

#include "engine/core/field_info.h"
#include "engine/core/method_info.h"
#include "tests/engine/automation/automation_fixture.h"

namespace engine::testing {
namespace {

struct TargetCase {
    const char* text;
    const char* object;     // path of the object it names
    const char* component;  // type of the component it names, "" for none
};

// Names the case by its text in test output.
void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.text;
}

class ResolveTargetTest : public AutomationTest,
                          public ::testing::WithParamInterface<TargetCase> {};

TEST_P(ResolveTargetTest, NamesTheObjectAndComponent) {
    Target target;
    std::string error;
    // Stops the case on failure, since the lines below dereference target.object; the streamed
    // error then shows why it failed.
    ASSERT_TRUE(ResolveTarget(world, GetParam().text, &target, &error)) << error;
    ASSERT_NE(target.object, nullptr);
    EXPECT_EQ(target.object->GetPath(), GetParam().object);
    // A null component is compared as "", so a case with "" also asserts that the text names no
    // component.
    EXPECT_EQ(target.component ? target.component->GetTypeName() : "", GetParam().component);
}

// A type form may match a component of another type name: "@Selectable" yields the Button. A path
// after the type goes on from the object holding the component: the probe is on Canvas, so
// "/Play/Label" ends at Canvas/Play/Label and no component is named. After a dot the reference
// field is followed: other leads to an object alone, while icon leads to an Image and so names
// both it and its object, Canvas/Play.
INSTANTIATE_TEST_SUITE_P(
    Forms, ResolveTargetTest,
    ::testing::Values(TargetCase{"Canvas/Play", "Canvas/Play", ""},
                      TargetCase{"Canvas/Popup/Question", "Canvas/Popup/Question", ""},
                      TargetCase{"Spare", "Spare", ""},
                      TargetCase{"@AutomationProbe", "Canvas", "AutomationProbe"},
                      TargetCase{"@Button", "Canvas/Play", "Button"},
                      TargetCase{"@Selectable", "Canvas/Play", "Button"},
                      TargetCase{"@AutomationProbe/Play/Label", "Canvas/Play/Label", ""},
                      TargetCase{"@AutomationProbe.other", "Canvas/Popup", ""},
                      TargetCase{"@AutomationProbe.icon", "Canvas/Play", "Image"},
                      TargetCase{"@AutomationProbe.other/Question", "Canvas/Popup/Question", ""}));

struct BadTargetCase {
    const char* text;
    const char* error;
};

// Names the case by its text in test output.
void PrintTo(const BadTargetCase& c, std::ostream* os) {
    *os << c.text;
}

class BadTargetTest : public AutomationTest, public ::testing::WithParamInterface<BadTargetCase> {};

TEST_P(BadTargetTest, SaysWhatIsMissing) {
    Target target;
    std::string error;
    EXPECT_FALSE(ResolveTarget(world, GetParam().text, &target, &error));
    EXPECT_EQ(error, GetParam().error);
}

// Each message names the point where resolving stopped. "Canvas/Play/Label/Deeper" gets as far as
// Label and reports that it has no children. An unknown type ("@Nope") is told apart from a known
// type without an active instance ("@Toggle"), and a field that is not a reference (count) from
// one that does not exist (missing).
INSTANTIATE_TEST_SUITE_P(
    Forms, BadTargetTest,
    ::testing::Values(
        BadTargetCase{"Canvas/Nope",
                      "Canvas has no child \"Nope\" (children: Play, Locked, Covered, Cover, "
                      "Popup)"},
        BadTargetCase{"Canvas/Play/Label/Deeper",
                      "Canvas/Play/Label has no child \"Deeper\" (children: none)"},
        BadTargetCase{"Nowhere", "no root object \"Nowhere\" (roots: Canvas, Player, Spare)"},
        BadTargetCase{"", "an empty target"}, BadTargetCase{"@Nope", "no component type \"Nope\""},
        BadTargetCase{"@Toggle", "no Toggle on an active object"},
        BadTargetCase{"@AutomationProbe.count", "AutomationProbe.count is a int, not a reference"},
        BadTargetCase{"@AutomationProbe.missing", "AutomationProbe has no field \"missing\""},
        BadTargetCase{"@AutomationProbe.other/Nope",
                      "Canvas/Popup has no child \"Nope\" (children: Question)"}));

TEST_F(AutomationTest, AnEmptyReferenceIsNamedAsNull) {
    // The field exists and is a reference, so resolving fails only when it is followed. The
    // message adds the object that holds the probe, as several objects may have one.
    Probe().other = Ref<Object>();
    Target target;
    std::string error;
    EXPECT_FALSE(ResolveTarget(world, "@AutomationProbe.other", &target, &error));
    EXPECT_EQ(error, "AutomationProbe.other of Canvas is null");
}

TEST_F(AutomationTest, TypeFormsSkipInactiveObjectsAndCountInHierarchyOrder) {
    const TypeInfo& probe = *Registry::Get().Find("AutomationProbe");
    std::vector<Component*> found = ActiveComponentsOf(world, probe);
    ASSERT_EQ(found.size(), 2u);  // Spare is switched off
    EXPECT_EQ(found[0]->GetGameObject().GetPath(), "Canvas");
    EXPECT_EQ(found[1]->GetGameObject().GetPath(), "Player");
    // With Canvas off, the first active probe in hierarchy order is the one on Player, so the same
    // text now names another object.
    world.Find("Canvas")->SetActive(false);
    Target target;
    std::string error;
    ASSERT_TRUE(ResolveTarget(world, "@AutomationProbe", &target, &error)) << error;
    EXPECT_EQ(target.object->GetPath(), "Player");
}

// One lookup of member on target. When owner is "" the lookup must fail, and only then is error
// compared.
struct MemberCase {
    const char* target;
    const char* member;
    const char* owner;  // type of the component that has it, "" when it is not found
    const char* error;
};

// Names the case by its text in test output.
void PrintTo(const MemberCase& c, std::ostream* os) {
    *os << c.target << " " << c.member;
}

class FindFieldTest : public AutomationTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(FindFieldTest, LooksOnTheTargetsComponents) {
    Target target;
    std::string error;
    ASSERT_TRUE(ResolveTarget(world, GetParam().target, &target, &error)) << error;
    FieldAccess access;
    bool found = FindTargetField(target, GetParam().member, &access, &error);
    // Tests the first character: an empty owner selects the failure branch.
    if (*GetParam().owner) {
        ASSERT_TRUE(found) << error;
        EXPECT_EQ(access.component->GetTypeName(), GetParam().owner);
    } else {
        EXPECT_FALSE(found);
        EXPECT_EQ(error, GetParam().error);
    }
}

// A bare name is searched in component order, here RectTransform, Image, Button, so "enabled" is
// found on RectTransform. A target that names a component puts that one first, so "@Button" finds
// it on Button. A "Type.field" name looks only at that type, and its failures differ for an
// unknown type, a type the object lacks and a field the type lacks.
INSTANTIATE_TEST_SUITE_P(
    Fields, FindFieldTest,
    ::testing::Values(
        MemberCase{"Canvas/Play", "interactable", "Button", ""},
        MemberCase{"Canvas/Play", "Image.raycastTarget", "Image", ""},
        MemberCase{"Canvas/Play", "enabled", "RectTransform", ""},  // first that has it
        MemberCase{"@Button", "enabled", "Button", ""},             // the named one first
        MemberCase{"Canvas/Play", "Button.enabled", "Button", ""},
        MemberCase{"Canvas/Play", "Button.sprite", "", "Button has no field \"sprite\""},
        MemberCase{"Canvas/Play", "Toggle.isOn", "",
                   "Canvas/Play has no Toggle (components: RectTransform, Image, Button)"},
        MemberCase{"Canvas/Play", "Nope.x", "", "no component type \"Nope\""},
        MemberCase{"Canvas/Play", "speed", "",
                   "no field \"speed\" on Canvas/Play (components: RectTransform, Image, "
                   "Button)"}));

TEST_F(AutomationTest, FindsOperationsLikeFields) {
    Target target;
    std::string error;
    ASSERT_TRUE(ResolveTarget(world, "Canvas", &target, &error));
    MethodAccess access;
    // The target names only the object, so the type prefix picks the component, as it does for
    // fields.
    ASSERT_TRUE(FindTargetMethod(target, "AutomationProbe.Bump", &access, &error)) << error;
    EXPECT_EQ(access.method->name, "Bump");
    EXPECT_FALSE(FindTargetMethod(target, "Fly", &access, &error));
    EXPECT_EQ(error, "no operation \"Fly\" on Canvas (components: Canvas, AutomationProbe)");
}

TEST_F(AutomationTest, ResolverNamesObjectsInEveryTargetForm) {
    TargetResolver resolver(world);
    std::string error;
    // Results are compared as pointers with world.Find, so the resolver must return the scene's
    // own object and not merely one with an equal path.
    EXPECT_EQ(resolver.FindObject("@Button", &error), world.Find("Canvas/Play"));
    EXPECT_EQ(resolver.FindObject("Player", &error), world.Find("Player"));
    EXPECT_EQ(resolver.FindObject("Ghost", &error), nullptr);
    // Only the start of the message is checked, which leaves this test independent of the list of
    // roots.
    EXPECT_NE(error.find("no root object \"Ghost\""), std::string::npos);
    EXPECT_NE(resolver.GetAssets(), nullptr);
}

TEST_F(AutomationTest, DescribesWhyAnObjectIsInactive) {
    EXPECT_EQ(DescribeActivity(*world.Find("Canvas/Play")), "active");
    EXPECT_EQ(DescribeActivity(*world.Find("Canvas/Popup")), "inactive");
    // Question is inactive because of its parent, so the text names the ancestor that is off.
    // Popup is switched off itself and gets the plain word.
    EXPECT_EQ(DescribeActivity(*world.Find("Canvas/Popup/Question")),
              "inactive: Canvas/Popup is switched off");
}

}  // namespace
}  // namespace engine::testing
