/*
 * Feeds scripted, keyboard, mouse and gamepad input into an InputService and checks what the game
 * reads from it frame by frame. Input is given first, then Frame steps the world, and only then do
 * the queries show it; pressed and released hold for a single frame, while held lasts. Several
 * sources can drive one action, and an action name missing from the table is refused both in
 * queries and while the table is being built.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "input_test_world.h"
#include "support/thrown_message.h"

namespace engine {
namespace {

struct ButtonFrame {
    std::function<void(InputService&)> before;  // fed before the frame
    bool held, pressed, released;
};

TEST(InputActionsTest, ScriptedButtonAcrossFrames) {
    InputTestWorld t;
    const auto nothing = [](InputService&) {};
    // The rows run in order on one service, so each expects the state left by the row above. A tap
    // takes two rows: held and pressed in the first, released in the second.
    const ButtonFrame frames[] = {
        {[](InputService& in) { in.ScriptPress("Jump"); }, true, true, false},
        {nothing, true, false, false},
        {[](InputService& in) { in.ScriptRelease("Jump"); }, false, false, true},
        {nothing, false, false, false},
        {[](InputService& in) { in.ScriptTap("Jump"); }, true, true, false},
        {nothing, false, false, true},
        // Down and up again between two frames still shows as one press.
        {[](InputService& in) { in.ScriptPress("Jump"); in.ScriptRelease("Jump"); }, true, true, false},
        {nothing, false, false, true},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        frames[i].before(t.input);
        t.Frame();
        // Adds the row number to any failure below, which would otherwise give the same source
        // line for every row.
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(t.input.GetButton("Jump"), frames[i].held);
        EXPECT_EQ(t.input.GetButtonDown("Jump"), frames[i].pressed);
        EXPECT_EQ(t.input.GetButtonUp("Jump"), frames[i].released);
    }
}

TEST(InputActionsTest, KeyboardKeyDrivesItsActionAndReadsRaw) {
    InputTestWorld t;
    t.input.FeedKey('w', true);
    t.Frame();
    EXPECT_TRUE(t.input.GetButtonDown("Forward"));
    EXPECT_TRUE(t.input.GetKeyDown('w'));
    EXPECT_FALSE(t.input.GetButton("Back"));
    t.Frame();
    EXPECT_TRUE(t.input.GetButton("Forward"));
    EXPECT_TRUE(t.input.GetKey('w'));
    EXPECT_FALSE(t.input.GetKeyDown('w'));
    t.input.FeedKey('w', false);
    t.Frame();
    EXPECT_TRUE(t.input.GetButtonUp("Forward"));
    EXPECT_FALSE(t.input.GetKey('w'));

    // A key outside the map is still readable raw.
    t.input.FeedKey('k', true);
    t.Frame();
    EXPECT_TRUE(t.input.GetKeyDown('k'));
}

TEST(InputActionsTest, MouseMotionIsARawDeltaOfOneFrame) {
    InputTestWorld t;
    t.input.FeedMouseMotion({10.0f, -4.0f});
    t.input.FeedMouseMotion({10.0f, 0.0f});
    t.input.FeedMouseWheel(1.0f);
    t.Frame();
    // The two motions fed before the frame add up to 20 in x and -4 in y, and the axis scales them
    // by 0.1: 2.0 and -0.4.
    EXPECT_FLOAT_EQ(t.input.GetAxisRaw("Mouse X"), 2.0f);  // not clamped to 1
    EXPECT_FLOAT_EQ(t.input.GetAxis("Mouse X"), 2.0f);     // nor smoothed
    EXPECT_FLOAT_EQ(t.input.GetAxisRaw("Mouse Y"), -0.4f);
    EXPECT_FLOAT_EQ(t.input.GetAxisRaw("Wheel"), 1.0f);
    t.Frame();
    // No motion was fed since the last frame, so the delta falls back to zero instead of keeping
    // its value.
    EXPECT_FLOAT_EQ(t.input.GetAxisRaw("Mouse X"), 0.0f);
}

TEST(InputActionsTest, AxesSmoothInUnscaledTimeAndSamplingWorksAtTimeScaleZero) {
    InputTestWorld t;
    t.world.GetTime().time_scale = 0.0f;
    t.input.ScriptAxis("Move X", 1.0f);
    t.input.ScriptTap("Pause");
    t.Frame();
    EXPECT_TRUE(t.input.GetButtonDown("Pause"));
    EXPECT_FLOAT_EQ(t.input.GetAxisRaw("Move X"), 1.0f);
    // The smoothed axis moves 3 units per second of unscaled time, so one frame of 1/60 s gives
    // 0.05 even though the game is paused.
    EXPECT_NEAR(t.input.GetAxis("Move X"), 3.0f / 60.0f, 1e-6f);
    t.Frame(30);
    // Thirty more steps of 0.05 would reach 1.55; the value stops at the raw target of 1.
    EXPECT_FLOAT_EQ(t.input.GetAxis("Move X"), 1.0f);

    // Reversing jumps through zero instead of crawling back.
    t.input.ScriptAxis("Move X", -1.0f);
    t.Frame();
    // Without the jump the value would be 1 - 0.05 = 0.95 here; it starts again from zero and
    // reads -0.05.
    EXPECT_NEAR(t.input.GetAxis("Move X"), -3.0f / 60.0f, 1e-6f);
}

TEST(InputActionsTest, SourcesMergePerAction) {
    InputTestWorld t;
    t.input.FeedGamepadAxis("leftx", 0.75f);
    t.input.ScriptAxis("Move X", 0.5f);
    t.input.FeedGamepadAxis("lefty", -1.0f);  // SDL's sticks point y down
    t.input.FeedGamepadButton("dpleft", true);
    t.input.FeedGamepadButton("a", true);
    t.input.FeedKey(keys::kSpace, true);
    t.Frame();
    // 0.75 from the stick and 0.5 from the script make 1.25, which is cut to 1.
    EXPECT_FLOAT_EQ(t.input.GetAxisRaw("Move X"), 1.0f);  // summed, then clamped
    EXPECT_FLOAT_EQ(t.input.GetAxisRaw("Move Y"), 1.0f);
    EXPECT_FLOAT_EQ(t.input.GetAxisRaw("Pad X"), -1.0f);
    EXPECT_TRUE(t.input.GetButtonDown("Jump"));

    // Letting go of one of two sources keeps the button held.
    t.input.FeedGamepadButton("a", false);
    t.Frame();
    // The space key fed earlier was never released and still holds the action, so no release may
    // be reported either.
    EXPECT_TRUE(t.input.GetButton("Jump"));
    EXPECT_FALSE(t.input.GetButtonUp("Jump"));
}

TEST(InputActionsTest, UnknownActionNamesAreRefusedByName) {
    InputTestWorld t;
    EXPECT_THROW(
        {
            try {
                t.input.GetButton("Fire2");
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "Unknown input action \"Fire2\"");
                // Thrown again so that the surrounding EXPECT_THROW sees it; the inner catch is
                // there just to compare the message.
                throw;
            }
        },
        std::invalid_argument);
    EXPECT_THROW(t.input.ScriptPress("fire"), std::invalid_argument);  // names are case sensitive
}

TEST(InputActionsTest, ATableNamingAnActionTwiceOrBindingAnUnknownOneIsRefused) {
    World world;
    // The two entries differ in kind, yet the name alone decides that they clash.
    const ActionInfo twice[] = {{"Jump", ActionKind::Button}, {"Jump", ActionKind::Axis}};
    EXPECT_EQ(testing::ThrownMessage([&] { InputService(world, ActionTable{twice, {}, {}, {}, {}, {}}); }),
              "Input action \"Jump\" is listed twice");
    const ActionInfo jump[] = {{"Jump", ActionKind::Button}};
    const KeyBinding keys[] = {{'j', "Jmup"}};
    // The misspelt binding fails in the constructor, before any key has been pressed.
    EXPECT_EQ(testing::ThrownMessage([&] { InputService(world, ActionTable{jump, keys, {}, {}, {}, {}}); }),
              "Unknown input action \"Jmup\"");
}

}  // namespace
}  // namespace engine
