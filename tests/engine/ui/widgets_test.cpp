/*
 * Drives the widgets through code, through pointer input and through the type registry, and checks
 * the value, what is shown and which events were raised. Most tests build a widget in the headless
 * world, attach listeners that collect into local variables, and compare the collected list at the
 * end. Pointer tests need a canvas and an image to hit, while value tests do without them. Setters
 * raise an event when the value changes, whereas the WithoutNotify setters and field writes by
 * name stay silent.
 */
#include <cmath>
#include <functional>
#include <ostream>

#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// --- Slider ---

struct SliderCase {
    // Becomes part of the test's name, so it has to be unique in its list and made of letters,
    // digits and underscores.
    const char* name;
    float minValue, maxValue;
    bool wholeNumbers;
    float set;
    float expected;
};

// UiTest already derives from the framework's Test class, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second Test base.
class SliderValueTest : public UiTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValueTest, ClampsAndRounds) {
    const SliderCase& c = GetParam();
    Slider& slider = world.CreateObject("Slider").AddComponent<Slider>();
    // The range and rounding mode are set before the value, so SetValue clamps against the final
    // settings.
    slider.minValue = c.minValue;
    slider.maxValue = c.maxValue;
    slider.wholeNumbers = c.wholeNumbers;
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.GetValue(), c.expected);
}

// Halves round to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. In the range 0.5 to 2.5 the
// result must be both whole and inside, which 3 would not be. NaN fails ordered comparisons, so an
// ordinary clamp could let it through; here it ends at the minimum, 1.
INSTANTIATE_TEST_SUITE_P(Values, SliderValueTest,
                         ::testing::Values(SliderCase{"InRange", 0, 10, false, 2.5f, 2.5f},
                                           SliderCase{"BelowMin", 2, 10, false, -4, 2},
                                           SliderCase{"AboveMax", 0, 10, false, 11, 10},
                                           SliderCase{"WholeRoundsDown", 0, 10, true, 3.4f, 3},
                                           SliderCase{"WholeHalfToEvenDown", 0, 10, true, 2.5f, 2},
                                           SliderCase{"WholeHalfToEvenUp", 0, 10, true, 3.5f, 4},
                                           SliderCase{"WholeStaysInsideFractionalRange", 0.5f, 2.5f,
                                                      true, 2.5f, 2},
                                           SliderCase{"NanGoesToMin", 1, 3, false, NAN, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, SliderRaisesOnlyOnChangeWithTheNewValue) {
    Slider& slider = world.CreateObject("Slider").AddComponent<Slider>();
    slider.maxValue = 10;
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider.SetValue(4);
    slider.SetValue(4);
    slider.SetValue(40);  // clamps to 10
    slider.SetValue(12);  // still 10: no change
    // Leaves the value at 1 with no event, so that lowering the maximum to 0.5 has something to
    // pull down. That move does raise one, which is why the list ends in 0.5.
    slider.SetValueWithoutNotify(1);
    slider.SetMaxValue(0.5f);  // the range change moves the value
    EXPECT_EQ(seen, (std::vector<float>{4, 10, 0.5f}));
}

// Loaded fields arrive one by one, and value may come before maxValue. Cutting 50 to the default
// maximum at the first write would lose it, and the later 100 could not bring it back.
TEST_F(UiTest, SliderLoadedValueBeforeItsRangeKeepsIt) {
    Slider& slider = world.CreateObject("Slider").AddComponent<Slider>();
    const TypeInfo& type = slider.GetType();
    ASSERT_TRUE(type.FindField("value")->SetText(&slider, "50"));
    ASSERT_TRUE(type.FindField("maxValue")->SetText(&slider, "100"));
    EXPECT_FLOAT_EQ(slider.GetValue(), 50);
    EXPECT_EQ(type.FindField("value")->GetText(&slider), "50");
}

TEST_F(UiTest, SliderFollowsThePointerAndMovesItsFill) {
    Object& canvas = MakeCanvas("Canvas");
    Object& object = MakeImage("Slider", canvas, 100, 100, 200, 20);
    Slider& slider = object.AddComponent<Slider>();
    slider.maxValue = 100;
    Object& fill = world.CreateObject("Fill", &object);
    slider.fillRect = Ref<RectTransform>(&fill.AddComponent<RectTransform>());
    // A press sets the value from its place along the width: (150 - 100) / 200 is a quarter, so 25
    // of 100. The drag to 250 gives 75 in the same way, and the fill's right anchor holds the
    // fraction 0.75.
    EXPECT_TRUE(ui.PointerDown(150, 110));
    EXPECT_FLOAT_EQ(slider.GetValue(), 25);
    ui.Drag(250, 110);
    EXPECT_FLOAT_EQ(slider.GetValue(), 75);
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->anchorMax.x, 0.75f);
    // The pointer is now well off the slider, yet the drag still belongs to it until PointerUp.
    ui.Drag(900, 400);  // past the end: clamps
    EXPECT_FLOAT_EQ(slider.GetValue(), 100);
    ui.PointerUp(900, 400);
}

// --- Toggle ---

TEST_F(UiTest, ToggleRaisesOnlyOnChange) {
    Object& canvas = MakeCanvas("Canvas");
    CallRecorder& recorder = canvas.AddComponent<CallRecorder>();
    Object& object = MakeImage("Sound", canvas, 0, 0, 50, 50);
    Toggle& toggle = object.AddComponent<Toggle>();
    // The check mark is a child lying exactly over the toggle, so a press can reach the toggle
    // with the mark either shown or hidden.
    Object& check = MakeImage("Check", object, 0, 0, 50, 50);
    toggle.graphic = Ref<Image>(check.GetComponent<Image>());
    // A call from scene data names a target object and a method, and the recorder on that object
    // answers to it. It shares the event with the listener added in code below.
    toggle.onValueChanged.sceneCalls.calls.push_back({Ref<Object>(&canvas), "Ping", Argument()});
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });

    ASSERT_TRUE(toggle.IsOn());
    toggle.SetIsOn(true);  // no change
    toggle.SetIsOn(false);
    EXPECT_FALSE(check.GetComponent<Image>()->IsEnabled());
    EXPECT_TRUE(ui.ClickObject(object));  // the hidden check mark leaves the toggle's image
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.GetComponent<Image>()->IsEnabled());
    toggle.SetIsOnWithoutNotify(false);
    // Two changes raise the event: SetIsOn(false) and the click. Setting the value it already had
    // and the WithoutNotify call add nothing, so the recorder also has two pings.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"ping", "ping"}));
}

// --- Dropdown ---

struct DropdownCase {
    const char* name;
    int options;
    int set;
    int expected;
};

// With no options the value is 0 although there is no option 0, so code that indexes options by
// the value has to check for an empty list.
class DropdownValueTest : public UiTest, public ::testing::WithParamInterface<DropdownCase> {};

TEST_P(DropdownValueTest, ClampsToTheOptions) {
    const DropdownCase& c = GetParam();
    Dropdown& dropdown = world.CreateObject("Dropdown").AddComponent<Dropdown>();
    for (int i = 0; i < c.options; ++i) dropdown.options.push_back("Option " + std::to_string(i));
    dropdown.SetValue(c.set);
    EXPECT_EQ(dropdown.GetValue(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, DropdownValueTest,
                         ::testing::Values(DropdownCase{"InRange", 3, 1, 1},
                                           DropdownCase{"Negative", 3, -2, 0},
                                           DropdownCase{"PastTheEnd", 3, 7, 2},
                                           DropdownCase{"NoOptions", 0, 4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, DropdownListChoosesAndCloses) {
    Object& canvas = MakeCanvas("Canvas");
    Object& object = MakeImage("Quality", canvas, 100, 100, 200, 40);
    Dropdown& dropdown = object.AddComponent<Dropdown>();
    dropdown.options = {"Low", "Medium", "High"};
    Object& caption = world.CreateObject("Caption", &object);
    dropdown.captionText = Ref<Text>(&caption.AddComponent<Text>());
    // The box ends at y 140 and rows are 40 high, so they start at 140, 180 and 220. The button
    // covers the same pixels as row 1.
    MakeButton("Behind", canvas, 100, 180, 200, 40);  // where the second row will open
    std::vector<int> seen;
    dropdown.onValueChanged.AddListener([&](int v) { seen.push_back(v); });

    EXPECT_TRUE(ui.ClickObject(object));
    ASSERT_TRUE(dropdown.IsExpanded());
    // The options come last in the draw list, which puts them over the rest of the canvas. The
    // final item is therefore option 2, at y 220.
    std::vector<DrawItem> items = ui.DrawList();
    ASSERT_EQ(items.back().kind, DrawKind::DropdownOption);
    EXPECT_EQ(items.back().option, 2);
    EXPECT_EQ(items.back().rect, (ScreenRect{100, 220, 200, 40}));

    EXPECT_TRUE(ui.Click(150, 190));  // row 1 lies over the button: the list wins
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.GetValue(), 1);
    EXPECT_EQ(caption.GetComponent<Text>()->text, "Medium");
    EXPECT_TRUE(clicks.empty());

    ui.ClickObject(object);
    // Opened again, the list closes without a choice, so seen keeps its single entry. The false
    // result says that the press activated nothing.
    EXPECT_FALSE(ui.Click(1000, 600));  // outside the list: only closes
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(seen, (std::vector<int>{1}));
}

// The box already touches the bottom of the 720 high screen, and two rows of 40 below it would
// reach 800. The list starts at 680 - 80 = 600 instead and keeps its order, first option on top.
TEST_F(UiTest, DropdownOpensUpwardWhenTheListWouldLeaveTheScreen) {
    Object& canvas = MakeCanvas("Canvas");
    Object& object = MakeImage("Quality", canvas, 0, 680, 200, 40);
    Dropdown& dropdown = object.AddComponent<Dropdown>();
    dropdown.options = {"Low", "High"};
    dropdown.Show();
    std::vector<DrawItem> items = ui.DrawList();
    // One item for the box image and one for each of the two options. No caption is attached, so
    // no text is drawn.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].rect, (ScreenRect{0, 600, 200, 40}));
    EXPECT_EQ(items[2].rect, (ScreenRect{0, 640, 200, 40}));
}

// --- Input field ---

struct LimitCase {
    const char* name;
    // In characters; 0 means no limit.
    int limit;
    std::vector<std::string> typed;
    std::string expected;
};

class InputLimitTest : public UiTest, public ::testing::WithParamInterface<LimitCase> {};

// The pieces are appended one at a time, so the limit must hold for the text as a whole and not
// for a single call.
TEST_P(InputLimitTest, CountsCharactersNotBytes) {
    const LimitCase& c = GetParam();
    InputField& field = world.CreateObject("Name").AddComponent<InputField>();
    field.characterLimit = c.limit;
    for (const std::string& s : c.typed) field.AppendText(s);
    EXPECT_EQ(field.GetText(), c.expected);
}

// In ThreeByteCut the first piece uses one of the two places, so one character of the second piece
// fits and the other is dropped whole. Newline, tab and 0x7F are removed before they can enter the
// text.
INSTANTIATE_TEST_SUITE_P(
    Limits, InputLimitTest,
    ::testing::Values(
        LimitCase{"NoLimit", 0, {"Sir ", "Gareth"}, "Sir Gareth"},
        LimitCase{"AsciiCut", 4, {"Gareth"}, "Gare"},
        // Five characters of ten bytes fit a limit of five.
        LimitCase{"TwoByteFits",
                  5,
                  {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
                  "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
        LimitCase{"ThreeByteCut",
                  2,
                  {"\xE6\x97\xA5", "\xE6\x9C\xAC\xE8\xAA\x9E"},
                  "\xE6\x97\xA5\xE6\x9C\xAC"},
        LimitCase{"EmojiCut", 3, {"ab\xF0\x9F\x97\xA1\xF0\x9F\x97\xA1"}, "ab\xF0\x9F\x97\xA1"},
        LimitCase{"ControlCharactersDropped", 0, {"a\nb\tc\x7F"}, "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, InputFieldEditsThroughFocusAndEndsEditing) {
    Object& canvas = MakeCanvas("Canvas");
    Object& object = MakeImage("Name", canvas, 0, 0, 300, 40);
    InputField& field = object.AddComponent<InputField>();
    Object& shown = world.CreateObject("Text", &object);
    Object& hint = world.CreateObject("Placeholder", &object);
    field.textComponent = Ref<Text>(&shown.AddComponent<Text>());
    field.placeholder = Ref<Text>(&hint.AddComponent<Text>());
    MakeButton("Ok", canvas, 0, 100, 100, 40);
    std::vector<std::string> changes, ends;
    field.onValueChanged.AddListener([&](std::string t) { changes.push_back(t); });
    field.onEndEdit.AddListener([&](std::string t) { ends.push_back(t); });

    EXPECT_EQ(ui.FocusedInput(), nullptr);
    EXPECT_TRUE(ui.ClickObject(object));
    ASSERT_EQ(ui.FocusedInput(), &field);
    // One AppendText raises one change event, however many characters it adds. The placeholder is
    // hidden as soon as there is text.
    ui.FocusedInput()->AppendText("Ka\xC3\xA9");
    EXPECT_FALSE(hint.GetComponent<Text>()->IsEnabled());
    // Takes off the two-byte last character in one go and leaves "Ka" in the text component.
    ui.FocusedInput()->Backspace();
    EXPECT_EQ(shown.GetComponent<Text>()->text, "Ka");
    // Ends the edit with "Ka" and clears the focus, so FocusedInput is null from here until the
    // field is clicked again.
    ui.FocusedInput()->Submit();
    EXPECT_EQ(ui.FocusedInput(), nullptr);

    ui.ClickObject(object);
    // The text survived the submit, so these steps go from "Ka" to "K" to empty. The third has
    // nothing to remove and raises no event.
    field.Backspace();
    field.Backspace();
    field.Backspace();  // already empty: no change
    EXPECT_TRUE(hint.GetComponent<Text>()->IsEnabled());
    // One press does two things: it ends the edit with the empty text, and it still clicks the
    // button.
    ui.Click(50, 120);  // pressing the button ends the edit
    EXPECT_EQ(ui.FocusedInput(), nullptr);
    EXPECT_EQ(changes, (std::vector<std::string>{"Ka\xC3\xA9", "Ka", "K", ""}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Ka", ""}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
}

TEST_F(UiTest, InputFieldLimitAppliesToTextSetByCode) {
    InputField& field = world.CreateObject("Name").AddComponent<InputField>();
    field.characterLimit = 3;
    // Eight bytes for four letters. The cut at three characters leaves six bytes, where a limit
    // counted in bytes would split the second letter.
    field.SetText("\xD8\xB3\xD9\x8A\xD9\x81\xD8\xB3");  // four Arabic letters
    EXPECT_EQ(field.GetText(), "\xD8\xB3\xD9\x8A\xD9\x81");
}

TEST_F(UiTest, HiddenInputFieldLosesFocus) {
    Object& canvas = MakeCanvas("Canvas");
    Object& object = MakeImage("Name", canvas, 0, 0, 300, 40);
    InputField& field = object.AddComponent<InputField>();
    field.Focus();
    ASSERT_EQ(ui.FocusedInput(), &field);
    // Deactivating the object is enough; neither a pointer event nor a world step is needed before
    // the focus reads as null.
    object.SetActive(false);
    EXPECT_EQ(ui.FocusedInput(), nullptr);
}

// --- Scroll area ---

class ScrollTest : public UiTest {
  protected:
    // Sets up a 200 high viewport at y 100 with content 600 high, so the content top can travel
    // from 100 up to 300 - 600 = -300. The item sits 500 down in the content, at screen y 600 to
    // 650 before scrolling. The members are pointers because the objects are created in the
    // constructor body; the world owns them.
    ScrollTest() {
        Object& canvas = MakeCanvas("Canvas");
        view = &MakeImage("View", canvas, 100, 100, 200, 200);
        area = &view->AddComponent<ScrollRect>();
        Object& content = world.CreateObject("Content", view);
        area->content = Ref<RectTransform>(&Place(content, 0, 0, 200, 600));
        item = &MakeButton("Item", content, 0, 500, 200, 50);
    }
    // Resolves the layout anew at each call, so it reflects a scroll made just before.
    float ContentTop() const { return area->content->GetScreenRect().y; }

    Object* view;
    ScrollRect* area;
    Button* item;
};

TEST_F(ScrollTest, ScrollMovesAndClampsTheContent) {
    // Deltas are in screen pixels and a negative y moves the content up: 100 - 150 = -50.
    area->Scroll({0, -150});
    EXPECT_FLOAT_EQ(ContentTop(), -50);
    area->Scroll({0, -1000});
    EXPECT_FLOAT_EQ(ContentTop(), -300);  // bottom edge meets the viewport's
    area->Scroll({0, 5000});
    // The other end of the range: the content's top edge meets the viewport's and goes no lower.
    EXPECT_FLOAT_EQ(ContentTop(), 100);
    area->Scroll({-30, 0});  // content as wide as the view: stays
    EXPECT_FLOAT_EQ(area->content->GetScreenRect().x, 100);
    area->vertical = false;
    area->Scroll({0, -100});
    EXPECT_FLOAT_EQ(ContentTop(), 100);
}

TEST_F(ScrollTest, ContentOutsideTheViewportIsClippedForPresses) {
    // The point lies inside the item's rect, 600 to 650, but outside the viewport, 100 to 300.
    EXPECT_FALSE(ui.Click(150, 625));  // the item is below the viewport
    // Brings the content top to -300 and the item to 200 to 250, so the same button can now be hit
    // at 225.
    EXPECT_TRUE(ui.Scroll(150, 150, {0, -400}));
    EXPECT_TRUE(ui.Click(150, 225));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Item"}));
}

TEST_F(ScrollTest, DragStartingOnAButtonScrollsInsteadOfClicking) {
    // Starts from the bottom end, where the item is visible at 200 to 250 and can be pressed.
    area->Scroll({0, -400});
    ASSERT_TRUE(ui.PointerDown(150, 225));
    ui.Drag(150, 205);
    ui.Drag(150, 185);
    // The 40 pixels of movement turned the press into a scroll, so the release clicks nothing.
    // This holds even though the content had no room to move.
    EXPECT_FALSE(ui.PointerUp(150, 185));
    EXPECT_FLOAT_EQ(ContentTop(), -300);  // already at the end: clamped
    EXPECT_TRUE(clicks.empty());
    // This press starts above the item, and dragging down by 100 moves the content from -300 to
    // -200.
    ui.PointerDown(150, 150);
    ui.Drag(150, 250);
    ui.PointerUp(150, 250);
    EXPECT_FLOAT_EQ(ContentTop(), -200);
}

// Each way of switching a scroll area off leaves its content in place under the wheel and
// under a drag, in every direction.
struct ScrollOffCase {
    const char* name;
    // Receives the area after it has been scrolled to its starting position and before any input
    // is sent.
    std::function<void(ScrollRect&)> switchOff;
};

// Without it a failing test would print the raw bytes of the struct. The framework finds it by
// argument lookup, so it has to stay in the namespace of the type.
void PrintTo(const ScrollOffCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollOffTest : public ScrollTest, public ::testing::WithParamInterface<ScrollOffCase> {};

TEST_P(ScrollOffTest, ContentStaysPut) {
    // Puts the content top at 0, away from both ends of its range, so that a clamp cannot hide
    // movement in either direction.
    area->Scroll({0, -100});
    ASSERT_FLOAT_EQ(ContentTop(), 0);
    GetParam().switchOff(*area);
    ui.Scroll(150, 150, {0, -100});
    ui.Scroll(150, 150, {0, 100});
    ui.PointerDown(150, 150);
    // Down by 100, then up by 200. Content that followed the drag would end at -100 and not at 0.
    ui.Drag(150, 250);
    ui.Drag(150, 50);
    ui.PointerUp(150, 50);
    EXPECT_FLOAT_EQ(ContentTop(), 0);
    EXPECT_FLOAT_EQ(area->content->GetScreenRect().x, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ScrollOffTest,
    ::testing::Values(ScrollOffCase{"AreaDisabled", [](ScrollRect& a) { a.SetEnabled(false); }},
                      ScrollOffCase{"BothAxesOff",
                                    [](ScrollRect& a) {
                                        a.horizontal = false;
                                        a.vertical = false;
                                    }},
                      ScrollOffCase{"GroupNotInteractable",
                                    [](ScrollRect& a) {
                                        // The group goes on the same object as the scroll area,
                                        // whose own fields stay as they were.
                                        a.GetGameObject().AddComponent<CanvasGroup>().interactable =
                                            false;
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Writes through the registry (scene data, the automation runner's `set`) ---

// A write to a live widget shows at once, as a silent write from code would, and raises no
// change event.
class LiveWriteTest;

// The test class is declared ahead because the two need each other: the function below takes a
// LiveWriteTest, and LiveWriteTest takes this struct as its parameter.
struct LiveWriteCase {
    const char* name;
    // Builds the widget on `canvas`, writes one field, counts change events into `events` and
    // returns what the widget shows afterwards.
    std::function<std::string(LiveWriteTest&, Object& canvas, int& events)> writeAndShow;
    std::string shown;
};

void PrintTo(const LiveWriteCase& c, std::ostream* os) {
    *os << c.name;
}

// The case functions are lambdas outside the class, so the protected members they use are made
// public here.
class LiveWriteTest : public UiTest, public ::testing::WithParamInterface<LiveWriteCase> {
  public:
    using UiTest::MakeImage;
    using UiTest::world;
};

// The field is looked up by name and used without a null check, so the name must be a registered
// one. The result is false when the text is refused.
bool Write(Component& widget, const char* field, const char* text) {
    return widget.GetType().FindField(field)->SetText(&widget, text);
}

TEST_P(LiveWriteTest, ShowsAtOnceWithoutAnEvent) {
    Object& canvas = MakeCanvas("Canvas");
    int events = 0;
    // The function runs the write and returns what is shown. Its events count is filled by a
    // listener that captured the reference, so it is checked afterwards.
    EXPECT_EQ(GetParam().writeAndShow(*this, canvas, events), GetParam().shown);
    EXPECT_EQ(events, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Widgets, LiveWriteTest,
    ::testing::Values(
        LiveWriteCase{"SliderMovesItsFill",
                      [](LiveWriteTest& t, Object& canvas, int& events) {
                          Object& object = t.MakeImage("Volume", canvas, 0, 0, 200, 20);
                          Slider& slider = object.AddComponent<Slider>();
                          Object& fill = t.world.CreateObject("Fill", &object);
                          slider.fillRect = Ref<RectTransform>(&fill.AddComponent<RectTransform>());
                          slider.onValueChanged.AddListener([&events](float) { ++events; });
                          EXPECT_TRUE(Write(slider, "value", "0.25"));
                          // to_string prints six decimals here and in the expected text, so the
                          // two strings agree. With the default range of 0 to 1, a value of 0.25
                          // is also the fill fraction.
                          return "fill to " + std::to_string(slider.fillRect->anchorMax.x);
                      },
                      "fill to " + std::to_string(0.25f)},
        LiveWriteCase{"DropdownShowsTheChosenOption",
                      [](LiveWriteTest& t, Object& canvas, int& events) {
                          Object& object = t.MakeImage("Quality", canvas, 0, 0, 200, 40);
                          Dropdown& dropdown = object.AddComponent<Dropdown>();
                          dropdown.options = {"Low", "Medium", "High"};
                          Object& caption = t.world.CreateObject("Caption", &object);
                          dropdown.captionText = Ref<Text>(&caption.AddComponent<Text>());
                          dropdown.onValueChanged.AddListener([&events](int) { ++events; });
                          // The text is an index, not an option's name: 2 selects "High".
                          EXPECT_TRUE(Write(dropdown, "value", "2"));
                          return dropdown.captionText->text;
                      },
                      "High"},
        LiveWriteCase{"InputFieldKeepsItsLimitAndShowsTheText",
                      [](LiveWriteTest& t, Object& canvas, int& events) {
                          Object& object = t.MakeImage("Name", canvas, 0, 0, 300, 40);
                          InputField& field = object.AddComponent<InputField>();
                          // Set before the write, which is then cut to it: "Gareth" becomes
                          // "Gare".
                          field.characterLimit = 4;
                          Object& shown = t.world.CreateObject("Text", &object);
                          Object& hint = t.world.CreateObject("Placeholder", &object);
                          field.textComponent = Ref<Text>(&shown.AddComponent<Text>());
                          field.placeholder = Ref<Text>(&hint.AddComponent<Text>());
                          field.onValueChanged.AddListener([&events](std::string) { ++events; });
                          EXPECT_TRUE(Write(field, "text", "Gareth"));
                          // Joins the stored text, the shown text and the placeholder state into
                          // one string, so a mismatch in one of them fails the comparison.
                          return field.GetText() + " shown as " + field.textComponent->text +
                                 (field.placeholder->IsEnabled() ? " with" : " without") +
                                 " placeholder";
                      },
                      "Gare shown as Gare without placeholder"},
        LiveWriteCase{"ToggleHidesItsCheckMark",
                      [](LiveWriteTest& t, Object& canvas, int& events) {
                          Object& object = t.MakeImage("Sound", canvas, 0, 0, 50, 50);
                          Toggle& toggle = object.AddComponent<Toggle>();
                          Object& check = t.MakeImage("Check", object, 0, 0, 50, 50);
                          toggle.graphic = Ref<Image>(check.GetComponent<Image>());
                          toggle.onValueChanged.AddListener([&events](bool) { ++events; });
                          // The toggle starts switched on, so this is a real change and would
                          // raise the event if it went through SetIsOn.
                          EXPECT_TRUE(Write(toggle, "isOn", "false"));
                          return std::string(toggle.graphic->IsEnabled() ? "check shown"
                                                                         : "check hidden");
                      },
                      "check hidden"}),
    [](const auto& info) { return std::string(info.param.name); });

// The operations scene event lists and the automation runner's `call` use to change a widget
// the way a player does: the change event is raised once, and not again for the same value.
struct ChangeOperationCase {
    const char* name;
    // Returns a reference to the widget held by the world. The lambdas spell out that return type,
    // since a deduced one would be a copy and the calls would miss the real widget.
    std::function<Component&(World&, int& events)> make;
    const char* operation;
    Argument argument;
    // A field name in the registry, which need not match the operation: SetIsOn is read back
    // through isOn.
    const char* field;  // read back after the call
    std::string value;
};

void PrintTo(const ChangeOperationCase& c, std::ostream* os) {
    *os << c.name;
}

class ChangeOperationTest : public UiTest,
                            public ::testing::WithParamInterface<ChangeOperationCase> {};

TEST_P(ChangeOperationTest, RaisesTheChangeEventOnce) {
    const ChangeOperationCase& c = GetParam();
    int events = 0;
    Component& widget = c.make(world, events);
    // Found by name, as a scene call would find it, so renaming a registered method fails here.
    const MethodInfo* operation = widget.GetType().FindMethod(c.operation);
    ASSERT_NE(operation, nullptr) << c.operation;
    operation->Invoke(&widget, c.argument);
    EXPECT_EQ(widget.GetType().FindField(c.field)->GetText(&widget), c.value);
    // Repeats the call with the same argument. The count is checked after both, so a second event
    // would make it 2.
    operation->Invoke(&widget, c.argument);
    EXPECT_EQ(events, 1);
}

// The input field compares after applying its limit: the second "Gareth" is cut to "Gare", equals
// the current text and raises nothing. The other arguments differ from the default values, so
// their first call is a change.
INSTANTIATE_TEST_SUITE_P(
    Widgets, ChangeOperationTest,
    ::testing::Values(
        ChangeOperationCase{"Slider",
                            [](World& world, int& events) -> Component& {
                                Slider& slider =
                                    world.CreateObject("Volume").AddComponent<Slider>();
                                slider.onValueChanged.AddListener([&events](float) { ++events; });
                                return slider;
                            },
                            "SetValue", Argument(0.75f), "value", "0.75"},
        ChangeOperationCase{"Toggle",
                            [](World& world, int& events) -> Component& {
                                Toggle& toggle = world.CreateObject("Sound").AddComponent<Toggle>();
                                toggle.onValueChanged.AddListener([&events](bool) { ++events; });
                                return toggle;
                            },
                            "SetIsOn", Argument(false), "isOn", "false"},
        ChangeOperationCase{"Dropdown",
                            [](World& world, int& events) -> Component& {
                                Dropdown& dropdown =
                                    world.CreateObject("Quality").AddComponent<Dropdown>();
                                dropdown.options = {"Low", "Medium", "High"};
                                dropdown.onValueChanged.AddListener([&events](int) { ++events; });
                                return dropdown;
                            },
                            "SetValue", Argument(2), "value", "2"},
        ChangeOperationCase{
            "InputField",
            [](World& world, int& events) -> Component& {
                InputField& field = world.CreateObject("Name").AddComponent<InputField>();
                field.characterLimit = 4;
                field.onValueChanged.AddListener([&events](std::string) { ++events; });
                return field;
            },
            "SetText", Argument("Gareth"), "text", "Gare"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Registration ---

struct FieldCase {
    const char* type;
    const char* field;
};

// The test body uses no world, but the UiTest constructor registers the UI types, and the registry
// lookup depends on that.
class ReflectedFieldTest : public UiTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(ReflectedFieldTest, IsRegisteredUnderItsSceneName) {
    const TypeInfo* type = Registry::Get().Find(GetParam().type);
    // Stops here when the type is missing, since the next check would dereference null.
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->FindField(GetParam().field), nullptr);
}

// Scene data refers to fields by these strings, so a changed name in the registry would leave
// saved scenes behind. A new field that scenes rely on belongs in this list.
INSTANTIATE_TEST_SUITE_P(
    Fields, ReflectedFieldTest,
    ::testing::Values(
        FieldCase{"Canvas", "referenceResolution"}, FieldCase{"Canvas", "sortingOrder"},
        FieldCase{"Canvas", "matchWidthOrHeight"}, FieldCase{"RectTransform", "anchorMin"},
        FieldCase{"RectTransform", "anchorMax"}, FieldCase{"RectTransform", "pivot"},
        FieldCase{"RectTransform", "anchoredPosition"}, FieldCase{"RectTransform", "sizeDelta"},
        FieldCase{"Text", "text"}, FieldCase{"Text", "fontSize"}, FieldCase{"Text", "color"},
        FieldCase{"Text", "alignment"}, FieldCase{"Text", "raycastTarget"},
        FieldCase{"Image", "sprite"}, FieldCase{"Image", "color"}, FieldCase{"Image", "fillAmount"},
        FieldCase{"Image", "fillMethod"}, FieldCase{"Image", "type"},
        FieldCase{"Image", "raycastTarget"}, FieldCase{"Image", "preserveAspect"},
        FieldCase{"Button", "interactable"}, FieldCase{"Button", "onClick"},
        FieldCase{"Button", "targetGraphic"}, FieldCase{"Button", "transition"},
        FieldCase{"Button", "colors"}, FieldCase{"Toggle", "isOn"},
        FieldCase{"Toggle", "onValueChanged"}, FieldCase{"Slider", "minValue"},
        FieldCase{"Slider", "maxValue"}, FieldCase{"Slider", "value"},
        FieldCase{"Slider", "wholeNumbers"}, FieldCase{"Slider", "onValueChanged"},
        FieldCase{"Dropdown", "options"}, FieldCase{"Dropdown", "value"},
        FieldCase{"Dropdown", "onValueChanged"}, FieldCase{"InputField", "text"},
        FieldCase{"InputField", "placeholder"}, FieldCase{"InputField", "textComponent"},
        FieldCase{"InputField", "characterLimit"}, FieldCase{"InputField", "onValueChanged"},
        FieldCase{"InputField", "onEndEdit"}, FieldCase{"ScrollRect", "horizontal"},
        FieldCase{"ScrollRect", "vertical"}, FieldCase{"ScrollRect", "content"},
        FieldCase{"CanvasGroup", "interactable"}, FieldCase{"CanvasGroup", "blocksRaycasts"},
        FieldCase{"CanvasGroup", "alpha"}),
    [](const auto& info) {
        // Type and field together make the name unique, as with Image_color and Text_color; the
        // field alone would repeat.
        return std::string(info.param.type) + "_" + std::string(info.param.field);
    });

TEST_F(UiTest, FieldsReadAndWriteAsText) {
    Object& object = world.CreateObject("Bar");
    Image& image = object.AddComponent<Image>();
    const TypeInfo& type = image.GetType();
    // Success means that the text was accepted, not that it was stored as written: 1.5 is clamped
    // to 1.
    ASSERT_TRUE(type.FindField("fillAmount")->SetText(&image, "1.5"));
    EXPECT_FLOAT_EQ(image.GetFillAmount(), 1.0f);
    ASSERT_TRUE(type.FindField("fillMethod")->SetText(&image, "Radial360"));
    EXPECT_EQ(image.fillMethod, FillMethod::Radial360);
    // A name the enum field does not accept is refused, and the field keeps its former value
    // instead of falling to some other type.
    EXPECT_FALSE(type.FindField("type")->SetText(&image, "Tiled"));
    EXPECT_EQ(image.type, ImageType::Simple);
    Text& text = object.AddComponent<Text>();
    ASSERT_TRUE(text.GetType().FindField("alignment")->SetText(&text, "LowerRight"));
    EXPECT_EQ(text.alignment, TextAnchor::LowerRight);
    // The defaults differ on purpose for presses: an image catches them, while a text lets them
    // through, so a label over a button does not block it.
    EXPECT_FALSE(text.raycastTarget);
    EXPECT_TRUE(image.raycastTarget);
}

}  // namespace
}  // namespace engine::testing
