/*
 * Drives the button, slider, toggle, dropdown and input field in a headless world and checks what
 * the player and bound code would observe. Tests either call a widget's setters directly or script
 * touches, text and keys through the world's input service, then step frames so the UI can react.
 * Listeners count their calls, so a test can tell a change that fires from a repeated or silent
 * one. Positions given to elements are canvas pixels, while touch points are screen pixels, twice
 * as large.
 */
#include <gtest/gtest.h>

#include "engine/core/describer.h"
#include "engine/core/events.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_test_world.h"

namespace engine {

// Counts calls bound in scene data.
class ClickCounter : public Component {
    KESTRO_COMPONENT(ClickCounter, Component)

public:
    // One log shared by bound calls and test lambdas, so its order shows which ran first.
    std::vector<std::string> calls;
    void Hit() { calls.push_back("bound"); }
};
// The name given to Method is what a call stored in scene data uses to find Hit, so the string
// "Hit" in the first test must match it.
KESTRO_REGISTER(ClickCounter)
void ClickCounter::Describe(Describer<ClickCounter>& d) { d.Method("Hit", &ClickCounter::Hit); }

namespace {

TEST(UiWidgetsTest, ButtonInvokeRunsBoundCallsThenListeners) {
    UiTestWorld t;
    auto& counter = t.world.CreateObject("Counter").AddComponent<ClickCounter>();
    auto& button = t.Element("Button", {0.0f, 0.0f}, {100.0f, 100.0f}).AddComponent<Button>();
    // Fills in by hand what scene data would hold: a target component and a method name.
    // AddListener below adds to the same event from code.
    button.on_click.calls.push_back({{}, Ref<Component>(&counter), "Hit", {}});
    button.on_click.AddListener(counter, [&] { counter.calls.push_back("listener"); });
    button.Invoke();
    EXPECT_EQ(counter.calls, (std::vector<std::string>{"bound", "listener"}));

    // Drops only the listeners added by code. The bound call stays, so the next Invoke adds one
    // more "bound" and the log grows from two entries to three.
    button.on_click.RemoveAllListeners();
    button.interactable = false;
    button.Invoke();  // code still clicks a button the player cannot
    EXPECT_EQ(counter.calls.size(), 3u);
}

// Three subscriptions hang on one component: two on a plain Event and one on a button's event.
// Raising once and tapping once gives heard 1 + 1 = 2 and one Hit. After the component's object is
// destroyed, the same raise and tap must change nothing.
TEST(UiWidgetsTest, ASubscriberDestroyedWithoutRemovingItselfIsNeverCalled) {
    UiTestWorld t;
    SceneObject& button_object = t.Element("Button", {0.0f, 0.0f}, {100.0f, 100.0f});
    button_object.AddComponent<Image>();
    auto& button = button_object.AddComponent<Button>();
    auto& subscriber = t.world.CreateObject("Subscriber").AddComponent<ClickCounter>();
    Event<> event;
    int heard = 0;
    event.Add(subscriber, &ClickCounter::Hit);
    event.Add(subscriber, "count", [&] { ++heard; });
    button.on_click.AddListener(subscriber, [&] { ++heard; });
    event.Raise();
    // The button covers 0 to 200 on screen in both directions, so this point is inside it.
    t.Tap({50.0f, 50.0f});
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(subscriber.calls.size(), 1u);

    // The subscriber is destroyed without unsubscribing first, so the events themselves must
    // notice that it is gone. The counts at the end show that the dead entries are dropped too,
    // not merely skipped.
    t.world.Destroy(&subscriber.Object());
    t.Frame();
    event.Raise();
    t.Tap({50.0f, 50.0f});
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(event.Count(), 0u);
    EXPECT_EQ(button.on_click.ListenerCount(), 0u);
}

TEST(UiWidgetsTest, SliderFiresOnlyWhenItsValueChanges) {
    UiTestWorld t;
    auto& slider = t.world.CreateObject("Slider").AddComponent<Slider>();
    slider.min_value = 0.0f;
    slider.max_value = 20.0f;
    int fired = 0;
    slider.on_value_changed.AddListener(slider, [&] { ++fired; });
    struct Step {
        float set;
        bool notify;
        float value;
        int fired;
    };
    // The rows run in order on one slider, so each starts from the value the row before left, and
    // fired is a running total. Setting 30 moves 12 to 20 and fires; setting 25 also clamps to 20
    // and stays silent. The last row shows that a silent set still updates the value later sets
    // are compared with.
    const Step steps[] = {
        {12.0f, true, 12.0f, 1},
        {12.0f, true, 12.0f, 1},   // the same value
        {30.0f, true, 20.0f, 2},   // clamped
        {25.0f, true, 20.0f, 2},   // clamps to the value it has
        {6.0f, false, 6.0f, 2},    // without notify
        {6.0f, true, 6.0f, 2},
    };
    for (const auto& step : steps) {
        step.notify ? slider.SetValue(step.set) : slider.SetValueWithoutNotify(step.set);
        EXPECT_FLOAT_EQ(slider.Value(), step.value);
        EXPECT_EQ(fired, step.fired) << "after setting " << step.set;
    }
    slider.whole_numbers = true;
    // Whole numbers are applied when the value is set, so 10.299999 is stored as 10.
    slider.SetValue(10.299999f);
    EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
}

TEST(UiWidgetsTest, ToggleAndDropdownFireOncePerChange) {
    UiTestWorld t;
    auto& toggle = t.world.CreateObject("Toggle").AddComponent<Toggle>();
    auto& dropdown = t.world.CreateObject("Dropdown").AddComponent<Dropdown>();
    dropdown.options = {"very low", "low", "medium", "high", "very high"};
    int toggled = 0, chosen = 0;
    toggle.on_value_changed.AddListener(toggle, [&] { ++toggled; });
    dropdown.on_value_changed.AddListener(dropdown, [&] { ++chosen; });

    // Only the first call changes the state and notifies. The second repeats it and the third is
    // silent, which leaves the toggle off with a count of one.
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(toggled, 1);
    EXPECT_FALSE(toggle.IsOn());

    dropdown.SetValue(2);
    dropdown.SetValue(2);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(dropdown.CaptionText(), "medium");
    // Five options make 4 the highest index. The move from 2 to 4 is a real change, so it brings
    // chosen to two; the silent return to 0 leaves it there.
    dropdown.SetValue(9);  // clamped to the last option
    EXPECT_EQ(dropdown.Value(), 4);
    dropdown.SetValueWithoutNotify(0);
    EXPECT_EQ(chosen, 2);
}

TEST(UiWidgetsTest, PlayerWorksWidgetsWithThePointer) {
    UiTestWorld t;
    // ImageElement returns the Image, so Object() is needed to get back to the scene object and
    // add the widget beside it.
    auto& toggle = t.ImageElement("Toggle", {0.0f, 0.0f}, {50.0f, 50.0f}).Object().AddComponent<Toggle>();
    t.Tap({50.0f, 50.0f});
    EXPECT_TRUE(toggle.IsOn());


    auto& slider_object = t.Element("Slider", {0.0f, 200.0f}, {100.0f, 20.0f});  // x 0..200 on screen
    auto& slider = slider_object.AddComponent<Slider>();
    slider_object.AddComponent<Image>();
    slider.max_value = 10.0f;
    // The slider covers y 400 to 440 on screen, so 410 hits it. The press alone sets the value,
    // before any release: 50 of 200 is a quarter of the range 0 to 10, which is 2.5.
    t.input.ScriptTouch(1, TouchPhase::Began, {50.0f, 410.0f});
    t.Frame();
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
    t.input.ScriptTouch(1, TouchPhase::Moved, {150.0f, 410.0f});
    t.Frame();
    EXPECT_FLOAT_EQ(slider.Value(), 7.5f);
    // The pointer is now far outside the slider, but the touch that began on it still drives it,
    // and the value stops at the maximum. The touch stays down to the end of the test.
    t.input.ScriptTouch(1, TouchPhase::Moved, {900.0f, 410.0f});  // past the end
    t.Frame();
    EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
}

// The list opens over everything, a tap on an option chooses it and a tap
// anywhere else only closes it; taps on the list never reach what lies under it.
TEST(UiWidgetsTest, DropdownOpensItsListOverThePage) {
    UiTestWorld t;
    auto& under = t.ImageElement("Under", {100.0f, 0.0f}, {200.0f, 300.0f}).Object().AddComponent<Button>();
    int under_clicks = 0;
    under.on_click.AddListener(under, [&] { ++under_clicks; });
    auto& dropdown = t.ImageElement("Dropdown", {100.0f, 300.0f}, {100.0f, 40.0f}).Object().AddComponent<Dropdown>();
    dropdown.options = {"easy", "normal", "hard"};
    int chosen = 0;
    dropdown.on_value_changed.AddListener(dropdown, [&] { ++chosen; });

    // Opening the list is not a choice, so the tap must leave chosen at zero.
    t.Tap({300.0f, 640.0f});  // screen rect (200, 600)-(400, 680)
    ASSERT_TRUE(dropdown.IsOpen());
    EXPECT_EQ(chosen, 0);
    // The list hangs below the dropdown's bottom edge at y 600. With rows as tall as the dropdown,
    // 80 on screen, the third covers 360 to 440. The button below covers the same point, so
    // under_clicks would rise if the tap went through.
    t.Tap({300.0f, 400.0f});  // the third row, over the button below
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(under_clicks, 0);

    t.Tap({300.0f, 640.0f});
    t.Tap({1500.0f, 1000.0f});  // outside the options
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(t.world.FindByName("Dropdown List"), nullptr);  // gone with the tap
}

TEST(UiWidgetsTest, InputFieldEditsUntilReturn) {
    UiTestWorld t;
    auto& field_object = t.Element("Name", {0.0f, 0.0f}, {200.0f, 40.0f});
    field_object.AddComponent<Image>();
    auto& field = field_object.AddComponent<InputField>();
    int ended = 0;
    field.on_end_edit.AddListener(field, [&] { ++ended; });

    t.input.FeedText("ignored");  // typing before the field is chosen goes nowhere
    t.Frame();
    t.Tap({10.0f, 10.0f});
    EXPECT_TRUE(field.IsEditing());
    // One backspace must remove both bytes of the last character. Removing a single byte would
    // leave a broken UTF-8 sequence after "Ar". The comparison also proves that the text typed
    // before the tap was not kept and added later.
    t.input.FeedText("Ar\xd9\x85");  // ends in a two-byte character
    t.Frame();
    t.input.FeedKey(keys::kBackspace, true);
    t.Frame();
    EXPECT_EQ(field.text, "Ar");
    t.input.FeedKey(keys::kReturn, true);
    t.Frame();
    EXPECT_FALSE(field.IsEditing());
    EXPECT_EQ(ended, 1);

    // A press elsewhere ends an edit too.
    t.Tap({10.0f, 10.0f});
    // The field reaches only to (400, 80) on screen, so this tap is outside it and must end the
    // edit just as Return did.
    t.Tap({2000.0f, 1000.0f});
    EXPECT_FALSE(field.IsEditing());
    EXPECT_EQ(ended, 2);
}

}  // namespace
}  // namespace engine
