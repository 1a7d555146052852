/*
 * Drives InputControl with scripted presses and taps on a LookRig and reads back its held buttons,
 * movement axes, inventory state and burst. Scripted input is read during a rig step, so the
 * checks on it follow one. The dead zone is tested as a plain function without a rig. Elsewhere
 * each test or table case builds a fresh rig, so nothing held or opened carries over.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "levels/zoned_puzzle_animations.h"
#include "look_rig.h"

namespace kestro {
namespace {

using testing::LookRig;

TEST(InputControlTest, SticksHaveARadialDeadZoneRescaledToTheFullRange) {
    struct Case {
        engine::Vector2 stick;
        engine::Vector2 expected;
    };
    // With a dead zone of 0.25 the length is rescaled as (length - 0.25) / 0.75, so 0.625 gives
    // 0.5. The stick at 0.6, 0.8 has length 1 and must stay unchanged; cutting each axis on its
    // own would shrink it to about 0.47, 0.73.
    for (const Case& c : {Case{{0.2f, 0.0f}, {0.0f, 0.0f}}, Case{{0.625f, 0.0f}, {0.5f, 0.0f}},
                          Case{{1.0f, 0.0f}, {1.0f, 0.0f}}, Case{{0.0f, -0.625f}, {0.0f, -0.5f}},
                          Case{{0.6f, 0.8f}, {0.6f, 0.8f}}, Case{{0.15f, 0.15f}, {0.0f, 0.0f}}}) {
        const engine::Vector2 result = InputControl::ApplyDeadzone(c.stick, 0.25f);
        EXPECT_NEAR(result.x, c.expected.x, 1e-5f) << c.stick.x << ", " << c.stick.y;
        EXPECT_NEAR(result.y, c.expected.y, 1e-5f) << c.stick.x << ", " << c.stick.y;
    }
}

TEST(InputControlTest, OpposedDigitalButtonsCancel) {
    struct Case {
        std::initializer_list<const char*> held;
        float x;
        float y;
    };
    // Left and Back count as -1, Right and Forward as +1, and a held pair sums to 0. The last case
    // shows that a cancelled X leaves Y alone.
    for (const Case& c : {Case{{"Left", "Right"}, 0.0f, 0.0f}, Case{{"Left"}, -1.0f, 0.0f}, Case{{"Right"}, 1.0f, 0.0f},
                          Case{{"Forward", "Back"}, 0.0f, 0.0f}, Case{{"Back"}, 0.0f, -1.0f},
                          Case{{"Forward", "Left", "Right"}, 0.0f, 1.0f}}) {
        LookRig rig;
        for (const char* action : c.held) rig.input->ScriptPress(action);
        rig.Step(LookRig::kFrame);
        EXPECT_EQ(rig.controls->moveXButton, c.x) << *c.held.begin();
        EXPECT_EQ(rig.controls->moveYButton, c.y) << *c.held.begin();
        EXPECT_EQ(rig.controls->moveX, c.x);
        EXPECT_EQ(rig.controls->moveY, c.y);
    }
}

TEST(InputControlTest, ARestartingPlayerReadsNothingAndCannotFire) {
    LookRig rig;
    rig.input->ScriptPress("Fire");
    rig.Step(LookRig::kFrame);
    ASSERT_TRUE(rig.controls->fireHold);

    // No release of Fire is scripted, so fireHold can only drop because the player is restarting.
    rig.fps->restarting = true;
    rig.input->ScriptPress("Jump");
    rig.input->ScriptPress("Forward");
    rig.Step(LookRig::kFrame);
    EXPECT_FALSE(rig.controls->fireHold);
    EXPECT_FALSE(rig.controls->jumpHold);
    EXPECT_EQ(rig.controls->moveY, 0.0f);
}

TEST(InputControlTest, SwitchedOffItHoldsNoButtonAndNoAxisButKeepsThePagesItOpened) {
    LookRig rig;
    rig.input->ScriptPress("Fire");
    rig.input->ScriptPress("Forward");
    rig.input->ScriptTap("Inventory");
    rig.Step(LookRig::kFrame);
    ASSERT_TRUE(rig.controls->fireHold);
    ASSERT_EQ(rig.controls->moveY, 1.0f);
    ASSERT_TRUE(rig.controls->slow_motion_activated);

    // The held inputs are cleared by the switch-off itself, while the flag set by the Inventory
    // tap has to survive it.
    rig.controls->SetEnabled(false);
    rig.Step(0.5f);
    EXPECT_FALSE(rig.controls->fireHold);
    EXPECT_EQ(rig.controls->moveY, 0.0f);
    EXPECT_TRUE(rig.controls->slow_motion_activated);
}

TEST(InputControlTest, TheLowestPuzzleItemCountsAndTheRightOneClosesTheInventory) {
    LookRig rig;
    auto& zone = rig.world.CreateObject("Zone").AddComponent<ZonedPuzzleAnimations>();
    zone.puzzle_number = 3;
    rig.controls->slow_motion_activated = true;

    // Both items are tapped in the same frame and the lower number, 3, is taken.
    rig.input->ScriptTap("PuzzleItem7");
    rig.input->ScriptTap("PuzzleItem3");
    rig.Step(LookRig::kFrame);
    EXPECT_EQ(rig.controls->currentpuzzlesolution, 3);
    EXPECT_TRUE(rig.controls->slow_motion_activated) << "no current zone: nothing happens";

    rig.hub->current_zoned_puzzle_animation = &zone;
    // A frame without new taps separates the earlier ones from the next check, so the zone first
    // meets item 7 alone.
    rig.Step(LookRig::kFrame);
    rig.input->ScriptTap("PuzzleItem7");
    rig.Step(LookRig::kFrame);
    EXPECT_TRUE(rig.controls->slow_motion_activated) << "the wrong item only alerts";
    rig.Step(LookRig::kFrame);
    // 3 and 7 together resolve to 3, which equals the zone's puzzle_number and closes the
    // inventory.
    rig.input->ScriptTap("PuzzleItem3");
    rig.input->ScriptTap("PuzzleItem7");
    rig.Step(LookRig::kFrame);
    EXPECT_FALSE(rig.controls->slow_motion_activated);
    rig.Step(0.6f);  // closing brings the HUD back, which keeps input off for 0.5 s
    rig.input->ScriptTap("Inventory");
    rig.Step(LookRig::kFrame);
    EXPECT_TRUE(rig.controls->slow_motion_activated);
}

TEST(InputControlTest, TheBurstNeedsThreeChargesAndItsButtonAndRunsThreeSeconds) {
    struct Case {
        int charges;
        bool buttonShown;
        bool runs;
    };
    // The cases fail on charges alone, then on the hidden button alone, then meet both conditions.
    // A refused burst keeps its charges; one that runs spends all three.
    for (const Case& c : {Case{2, true, false}, Case{3, false, false}, Case{3, true, true}}) {
        LookRig rig;
        rig.fps->allowBulletTime = false;  // the burst's seconds stay unstretched
        rig.hub->maxPayneMode = &rig.world.CreateObject("MaxPayne button");
        rig.hub->maxPayneMode->SetActive(c.buttonShown);
        rig.hub->limitMaxPayneMode = c.charges;
        rig.input->ScriptTap("MaxPayne");
        rig.Step(LookRig::kFrame);
        EXPECT_EQ(rig.fps->bulletTimeActive, c.runs) << c.charges << " " << c.buttonShown;
        EXPECT_EQ(rig.hub->limitMaxPayneMode, c.runs ? 0 : c.charges);
        // 2.9 s after the starting frame the burst still runs, and 0.2 s later it has passed its
        // three seconds.
        rig.Step(2.9f);
        EXPECT_EQ(rig.fps->bulletTimeActive, c.runs);
        rig.Step(0.2f);
        EXPECT_FALSE(rig.fps->bulletTimeActive);
        EXPECT_FALSE(rig.controls->inMaxPayneMode);
    }
}

}  // namespace
}  // namespace kestro
