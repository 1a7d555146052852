/*
 * Exercises on-screen touch controls and the raw touch stream beneath them. Scripted touches go
 * into the InputService, a frame step lets the TouchPanel's buttons and sticks react, and the
 * result is read back as ordinary actions and axes. Control positions are in canvas units while
 * touches are in screen pixels, with a factor of two between them in the fixture. A control reacts
 * to a touch that began on it, so the order of phases and the touch ids matter throughout.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/input/touch_button.h"
#include "engine/input/touch_layout.h"
#include "engine/input/touch_panel.h"
#include "engine/input/touch_stick.h"
#include "input_test_world.h"

namespace engine {
namespace {

// A panel at the reference resolution on a screen twice as large, so canvas
// pixels are two screen pixels.
struct TouchRigTest : ::testing::Test {
    // Members are built in the order they are declared: the world must exist before the panel
    // object, and that object before its panel component.
    InputTestWorld t;
    SceneObject& panel_object = t.world.CreateObject("Panel");
    TouchPanel& panel = panel_object.AddComponent<TouchPanel>();

    TouchRigTest() { Screen::SetSize(2560, 1440); }
    // The screen size is shared by the whole process, so it is put back for the tests that run
    // afterwards.
    ~TouchRigTest() override { Screen::Reset(); }

    // A 100 x 100 button pinned to the bottom-left corner by its centre.
    TouchButton& AddButton(const std::string& action, Vector2 position) {
        // The object takes the action's name, is parented under the panel, and gets its action and
        // place only after the component has been added. No frame may run before these are set.
        auto& button = t.world.CreateObject(action, &panel_object.GetTransform()).AddComponent<TouchButton>();
        button.action = action;
        button.anchor = Vector2(0.0f);
        button.anchored_position = position;
        return button;
    }
    void Touch(int id, TouchPhase phase, Vector2 screen_point) {
        t.input.ScriptTouch(id, phase, screen_point);
        // Steps one frame per call, so two phases sent through here can never fall into the same
        // frame.
        t.Frame();
    }
};

// Touch 1 begins beside the button and slides on, touch 2 begins on it and slides off; only the
// second may press, and leaving the rectangle releases it while the finger is still down.
TEST_F(TouchRigTest, ButtonIsHeldWhileATouchThatBeganOnItStays) {
    AddButton("Fire", {100.0f, 100.0f});  // screen rect (100..300, 100..300)
    Touch(1, TouchPhase::Began, {350.0f, 200.0f});  // beside it
    EXPECT_FALSE(t.input.GetButton("Fire"));
    Touch(1, TouchPhase::Moved, {200.0f, 200.0f});  // sliding on does not press
    EXPECT_FALSE(t.input.GetButton("Fire"));
    Touch(1, TouchPhase::Ended, {200.0f, 200.0f});

    Touch(2, TouchPhase::Began, {290.0f, 110.0f});
    EXPECT_TRUE(t.input.GetButtonDown("Fire"));
    Touch(2, TouchPhase::Moved, {250.0f, 150.0f});
    EXPECT_TRUE(t.input.GetButton("Fire"));
    Touch(2, TouchPhase::Moved, {400.0f, 150.0f});  // slid off
    EXPECT_TRUE(t.input.GetButtonUp("Fire"));
}

TEST_F(TouchRigTest, StickyButtonKeepsItsTouchOffTheButton) {
    // With sticky set, the touch keeps the action held wherever it moves, and only its end
    // releases the button.
    AddButton("Sprint", {100.0f, 100.0f}).sticky = true;
    Touch(1, TouchPhase::Began, {200.0f, 200.0f});
    Touch(1, TouchPhase::Moved, {900.0f, 900.0f});
    EXPECT_TRUE(t.input.GetButton("Sprint"));
    Touch(1, TouchPhase::Ended, {900.0f, 900.0f});
    EXPECT_TRUE(t.input.GetButtonUp("Sprint"));
}

TEST_F(TouchRigTest, MovedButtonAnswersAtItsNewPlaceAndReportsIt) {
    TouchButton& button = AddButton("Use", {100.0f, 100.0f});
    button.SetAnchoredPosition({500.0f, 300.0f});
    EXPECT_EQ(button.AnchoredPosition(), Vector2(500.0f, 300.0f));
    // Canvas centre (500, 300) becomes (1000, 600) on screen, and half the size, 50 canvas units,
    // becomes 100 pixels to each side.
    EXPECT_EQ(button.ScreenRectFor(Screen::Area().Size()), (ScreenRect{{900.0f, 500.0f}, {1100.0f, 700.0f}}));

    Touch(1, TouchPhase::Began, {200.0f, 200.0f});  // the old place
    EXPECT_FALSE(t.input.GetButton("Use"));
    Touch(2, TouchPhase::Began, {1000.0f, 600.0f});
    EXPECT_TRUE(t.input.GetButtonDown("Use"));
    t.Frame(3);
    // Runs further frames to show that stepping does not put the button back at its first place.
    EXPECT_EQ(button.AnchoredPosition(), Vector2(500.0f, 300.0f));  // it stays there
}

TEST_F(TouchRigTest, ButtonNotDirectlyPressableAnswersOnlyToCode) {
    TouchButton& run = AddButton("Sprint", {100.0f, 100.0f});
    Touch(1, TouchPhase::Began, {200.0f, 200.0f});
    EXPECT_TRUE(t.input.GetButton("Sprint"));
    run.directly_pressable = false;  // dimmed while the finger is on it
    t.Frame();
    // Touch 1 has not ended; clearing the flag alone makes the button let go, and it reports a
    // normal release.
    EXPECT_TRUE(t.input.GetButtonUp("Sprint"));
    Touch(2, TouchPhase::Began, {200.0f, 200.0f});
    EXPECT_FALSE(t.input.GetButton("Sprint"));

    // Code can still press the button while fingers cannot. The change shows in the action only
    // after the next frame.
    run.SetPressedByCode(true);
    t.Frame();
    EXPECT_TRUE(t.input.GetButtonDown("Sprint"));
    run.SetPressedByCode(false);
    t.Frame();
    EXPECT_TRUE(t.input.GetButtonUp("Sprint"));
}

TEST_F(TouchRigTest, DisabledPanelOrPlacedButtonDoesNotPress) {
    TouchButton& button = AddButton("Reload", {100.0f, 100.0f});
    panel.SetEnabled(false);
    Touch(1, TouchPhase::Began, {200.0f, 200.0f});
    EXPECT_FALSE(t.input.GetButton("Reload"));

    panel.SetEnabled(true);
    button.dynamic_region = true;  // the layout editor is moving it
    Touch(2, TouchPhase::Began, {200.0f, 200.0f});
    EXPECT_FALSE(t.input.GetButton("Reload"));

    button.dynamic_region = false;
    // Touches 1 and 2 are still down from the earlier steps, so a fresh id is needed to get a
    // touch that begins now.
    Touch(3, TouchPhase::Began, {200.0f, 200.0f});
    EXPECT_TRUE(t.input.GetButton("Reload"));
    panel.SetEnabled(false);  // switching the panel off lets go
    // The release appears in the frame after the panel is disabled, although touch 3 is still on
    // the button.
    t.Frame();
    EXPECT_TRUE(t.input.GetButtonUp("Reload"));
}

TEST_F(TouchRigTest, StickReportsTheTouchOffsetOverItsRadius) {
    auto& stick = t.world.CreateObject("Stick", &panel_object.GetTransform()).AddComponent<TouchStick>();
    stick.action_x = "Move X";
    stick.action_y = "Move Y";
    stick.anchor = Vector2(0.0f);
    stick.anchored_position = {300.0f, 300.0f};  // centre (600, 600) on screen
    stick.radius = 100.0f;                       // 200 screen pixels
    Touch(1, TouchPhase::Began, {600.0f, 600.0f});
    struct Case {
        Vector2 point;
        Vector2 value;
    };
    // Each value is the offset from the centre divided by 200 pixels: (700 - 600) / 200 = 0.5 and
    // (450 - 600) / 200 = -0.75. An offset of 800 would give 4 and is shortened to length 1.
    const Case cases[] = {
        {{700.0f, 600.0f}, {0.5f, 0.0f}},
        {{600.0f, 450.0f}, {0.0f, -0.75f}},
        {{1400.0f, 600.0f}, {1.0f, 0.0f}},           // beyond the rim: length 1
        {{600.0f + 40.0f, 600.0f + 30.0f}, {0.2f, 0.15f}},  // small values pass: no dead zone here
    };
    // The cases are moves of the same touch 1 that began at the centre, so the stick stays
    // captured even for the point far outside its radius.
    for (const auto& c : cases) {
        Touch(1, TouchPhase::Moved, c.point);
        EXPECT_NEAR(t.input.GetAxisRaw("Move X"), c.value.x, 1e-5f);
        EXPECT_NEAR(t.input.GetAxisRaw("Move Y"), c.value.y, 1e-5f);
        EXPECT_EQ(stick.Value().x, t.input.GetAxisRaw("Move X"));
    }
    Touch(1, TouchPhase::Ended, {700.0f, 600.0f});
    EXPECT_EQ(t.input.GetAxisRaw("Move X"), 0.0f);

    // It begins 400 pixels from the centre, twice the radius, so the stick ignores it even after
    // it moves inside.
    Touch(2, TouchPhase::Began, {1000.0f, 600.0f});  // outside the radius
    Touch(2, TouchPhase::Moved, {700.0f, 600.0f});
    EXPECT_EQ(t.input.GetAxisRaw("Move X"), 0.0f);
}

TEST_F(TouchRigTest, LayoutIsReadAndRestoredWhole) {
    TouchButton& a = AddButton("Fire", {10.0f, 10.0f});
    TouchButton& b = AddButton("Jump", {20.0f, 20.0f});
    // Positions are matched to controls by index, so the same order must be used for reading and
    // for restoring.
    TouchControl* controls[] = {&a, &b};
    EXPECT_EQ(ReadTouchLayout(controls), (std::vector<Vector2>{{10.0f, 10.0f}, {20.0f, 20.0f}}));

    const Vector2 short_layout[] = {{1.0f, 1.0f}};
    EXPECT_THROW(
        {
            try {
                RestoreTouchLayout(controls, short_layout);
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "Touch layout has 1 positions for 2 controls");
                throw;
            }
        },
        std::invalid_argument);
    // The count is checked before the first position is written, so a list that is too short
    // leaves no half-restored layout behind.
    EXPECT_EQ(a.AnchoredPosition(), Vector2(10.0f, 10.0f));  // nothing moved

    // A longer list is accepted: two controls take the first two positions and the third is
    // ignored.
    const Vector2 saved[] = {{5.0f, 6.0f}, {7.0f, 8.0f}, {9.0f, 9.0f}};
    RestoreTouchLayout(controls, saved);
    EXPECT_EQ(ReadTouchLayout(controls), (std::vector<Vector2>{{5.0f, 6.0f}, {7.0f, 8.0f}}));
}

TEST_F(TouchRigTest, UnknownActionOnAControlIsReported) {
    // The capture must exist before the frame that reports the error. Here 'Fier' stands for the
    // object and "Fier" for the action, as AddButton gives both the same text.
    LogCapture capture;
    AddButton("Fier", {0.0f, 0.0f});
    t.Frame();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Touch control 'Fier' is bound to the unknown input action \"Fier\""));
}

TEST(RawTouchTest, PhasesAcrossFrames) {
    InputTestWorld t;
    t.input.FeedTouch(7, TouchPhase::Began, {10.0f, 10.0f});
    t.Frame();
    ASSERT_EQ(t.input.TouchCount(), 1);
    EXPECT_EQ(t.input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(t.input.GetTouch(0).id, 7);
    // With no new event the touch stays in the list and its phase turns from Began to Stationary.
    t.Frame();
    EXPECT_EQ(t.input.GetTouch(0).phase, TouchPhase::Stationary);
    t.input.FeedTouch(7, TouchPhase::Moved, {12.0f, 13.0f});
    t.input.FeedTouch(7, TouchPhase::Moved, {15.0f, 20.0f});
    t.Frame();
    EXPECT_EQ(t.input.GetTouch(0).phase, TouchPhase::Moved);
    // Two moves within one frame merge into one: (15, 20) minus the (10, 10) of the last frame is
    // (5, 10), not just the step from (12, 13).
    EXPECT_EQ(t.input.GetTouch(0).delta_position, Vector2(5.0f, 10.0f));  // since the last frame
    t.input.FeedTouch(7, TouchPhase::Ended, {15.0f, 20.0f});
    t.Frame();
    EXPECT_EQ(t.input.GetTouch(0).phase, TouchPhase::Ended);
    t.Frame();
    // An ended touch stays readable for one frame and is then dropped, after which index 0 is out
    // of range.
    EXPECT_EQ(t.input.TouchCount(), 0);
    EXPECT_THROW(t.input.GetTouch(0), std::out_of_range);

    // A quick tap between two frames is still seen, over two frames.
    t.input.FeedTouch(8, TouchPhase::Began, {1.0f, 1.0f});
    t.input.FeedTouch(8, TouchPhase::Ended, {1.0f, 1.0f});
    t.Frame();
    // Both events came before the frame, but Ended is held back one frame so that a reader polling
    // once per frame does not miss the tap.
    EXPECT_EQ(t.input.GetTouch(0).phase, TouchPhase::Began);
    t.Frame();
    EXPECT_EQ(t.input.GetTouch(0).phase, TouchPhase::Ended);

    LogCapture capture;
    t.input.FeedTouch(9, TouchPhase::Moved, {1.0f, 1.0f});
    // The warning is logged by the feed call itself; no frame is stepped in between.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Input: touch 9 Moved before it began; ignored"));
}

TEST(RawTouchTest, MouseEmulatesTouchZeroAndDrivesThePointer) {
    InputTestWorld t;
    t.input.FeedPointer({40.0f, 50.0f});
    t.Frame();
    // A mouse that only hovers moves the pointer but makes no touch; the left button is needed for
    // that.
    EXPECT_EQ(t.input.TouchCount(), 0);
    EXPECT_EQ(t.input.PointerPosition(), Vector2(40.0f, 50.0f));

    t.input.FeedMouseButton(MouseButton::Left, true);
    t.Frame();
    ASSERT_EQ(t.input.TouchCount(), 1);
    EXPECT_EQ(t.input.GetTouch(0).id, InputService::kMouseTouchId);
    EXPECT_TRUE(t.input.PointerDown());
    EXPECT_TRUE(t.input.GetButtonDown("Fire"));
    t.input.FeedPointer({60.0f, 50.0f});
    t.Frame();
    // Moving the mouse while the button is down moves the emulated touch: 60 - 40 = 20 in x.
    EXPECT_EQ(t.input.GetTouch(0).delta_position, Vector2(20.0f, 0.0f));
    EXPECT_FALSE(t.input.PointerDown());
    EXPECT_TRUE(t.input.PointerHeld());
    t.input.FeedMouseButton(MouseButton::Left, false);
    t.Frame();
    EXPECT_EQ(t.input.GetTouch(0).phase, TouchPhase::Ended);

    // Without emulation the pointer is the mouse itself.
    t.input.mouse_emulates_touch = false;
    // Lets the ended touch leave the list first, so that the count of 0 below tells only about the
    // new press.
    t.Frame();
    t.input.FeedMouseButton(MouseButton::Left, true);
    t.Frame();
    EXPECT_EQ(t.input.TouchCount(), 0);
    EXPECT_TRUE(t.input.PointerDown());
}

}  // namespace
}  // namespace engine
