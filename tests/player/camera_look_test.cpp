/*
 * Checks how look input turns into pitch and yaw, how the sensitivity setting is taken over, and
 * how the camera follows the player, shakes off a kick and fades in blood. Apart from the angle
 * clamp, which is called directly, the tests work on a LookRig, a fresh one for each case. The
 * pitch and turn tests first let the rig run, then switch the controls component off and write the
 * input by hand, so that one more world step uses exactly those numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/filters/blood_on_screen.h"
#include "look_rig.h"

namespace kestro {
namespace {

using testing::LookRig;

TEST(SmoothMouseLookTest, ClampAngleWrapsByTheAnglesSignThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // 395 must give 35 and not 85, so the wrap comes before the clamp. 720 must give 0, so taking
    // off one turn, which leaves 360, is not enough. -370 gives -10 because the wrap keeps the
    // sign.
    for (const Case& c : {Case{370.0f, -360.0f, 360.0f, 10.0f}, Case{-370.0f, -360.0f, 360.0f, -10.0f},
                          Case{720.0f, -360.0f, 360.0f, 0.0f}, Case{100.0f, -85.0f, 85.0f, 85.0f},
                          Case{-100.0f, -85.0f, 85.0f, -85.0f}, Case{395.0f, -85.0f, 85.0f, 35.0f}})
        EXPECT_FLOAT_EQ(SmoothMouseLook::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

TEST(SmoothMouseLookTest, PitchStaysWithinItsLimitsLessTheRecoil) {
    struct Case {
        float start, look, recoil, pitch;
    };
    // The limits of -85 and 85 apply to pitch plus recoil. With a look of 1 at sensitivity 3, 78
    // would become 81, but a recoil of 5 lowers the upper limit to 80. In the third row the same
    // recoil moves the lower limit to -90.
    for (const Case& c : {Case{80.0f, 5.0f, 0.0f, 85.0f}, Case{78.0f, 1.0f, 5.0f, 80.0f},
                          Case{-78.0f, -5.0f, 5.0f, -90.0f}, Case{-80.0f, -5.0f, -5.0f, -80.0f}}) {
        LookRig rig;
        rig.Step(LookRig::kFrame);
        rig.controls->SetEnabled(false);  // the look reads what is set here
        // Set after the first frame, because start-up writes sensitivityAmt from the hub's setting
        // and would replace this value.
        rig.look->sensitivityAmt = 3.0f;
        rig.look->rotationY = c.start;
        rig.look->recoilY = c.recoil;
        rig.controls->lookY = c.look;
        rig.world.Step(LookRig::kFrame);
        EXPECT_FLOAT_EQ(rig.look->rotationY, c.pitch) << c.start << " " << c.recoil;
        EXPECT_FLOAT_EQ(rig.look->inputY, c.pitch + c.recoil);
    }
}

TEST(SmoothMouseLookTest, TheTurnFollowsTheTimeScaleAndAPauseFreesTheCursor) {
    struct Case {
        float timeScale;
        float yaw;
    };
    // The yaw is look x sensitivity x time scale: 2 x 4 x 0.35 = 2.8. At scale 0 the rotation must
    // be exactly the old one.
    for (const Case& c : {Case{1.0f, 8.0f}, Case{0.35f, 2.8f}, Case{0.0f, 0.0f}}) {
        LookRig rig;
        rig.fps->allowBulletTime = false;  // the slow-motion step would ease the scale back to 1
        rig.Step(0.5f);
        const engine::Quaternion before = rig.look->GetTransform().Rotation();
        rig.controls->SetEnabled(false);
        rig.look->sensitivityAmt = 4.0f;
        rig.controls->lookX = 2.0f;
        rig.world.GetTime().time_scale = c.timeScale;
        rig.world.Step(LookRig::kFrame);
        EXPECT_NEAR(rig.look->rotationX, c.yaw, 1e-4f) << c.timeScale;
        if (c.timeScale == 0.0f) {
            EXPECT_EQ(rig.look->GetTransform().Rotation(), before);
            EXPECT_TRUE(rig.input->CursorVisible());
            EXPECT_FALSE(rig.input->CursorLocked());
        } else {
            EXPECT_FALSE(rig.input->CursorVisible());
        }
    }
}

TEST(SmoothMouseLookTest, ASensitivityThatIsNotAFiniteNumberKeepsTheDefault) {
    struct Case {
        float setting, expected;
    };
    for (const Case& c : {Case{6.0f, 6.0f}, Case{std::numeric_limits<float>::quiet_NaN(), 4.0f},
                          Case{std::numeric_limits<float>::infinity(), 4.0f}}) {
        LookRig rig;
        // The setting has to be in place before the first frame takes it over. Both the stored
        // sensitivity and the amount in use must fall back to 4 for NaN and infinity.
        rig.hub->rotateSensitivity = c.setting;
        rig.Step(LookRig::kFrame);
        EXPECT_EQ(rig.look->sensitivity, c.expected) << c.setting;
        EXPECT_EQ(rig.look->sensitivityAmt, c.expected);
    }
}

TEST(CameraControlTest, TheCameraFollowsThePivotAKickEasesAwayAndBloodCoversTheScreenTwoSecondsAfterDeath) {
    LookRig rig;
    auto& blood = rig.Camera().Object().AddComponent<engine::BloodOnScreen>();
    blood.SetEnabled(false);
    blood.settings.amount = 0.0f;
    rig.cameraControl->_cameraFilterPackAaaBloodOnScreen = &blood;
    rig.Step(0.5f);
    rig.player->GetTransform().SetPosition({2.0f, 0.0f, 3.0f});
    rig.Step(LookRig::kFrame);
    const engine::Vector3 camera = rig.Camera().Position();
    EXPECT_NEAR(camera.x, 2.0f, 1e-4f);
    EXPECT_NEAR(camera.y, 1.6f, 1e-4f);
    EXPECT_NEAR(camera.z, 3.0f, 1e-4f);

    // A hit kicks the camera; the kick shows, then eases back onto the view.
    const engine::Quaternion view = rig.Camera().Rotation();
    rig.Camera().SetRotation(view * engine::Euler(-10.0f, 0.0f, 0.0f));
    rig.Step(LookRig::kFrame);
    // One frame takes about a tenth off the 10 degree kick, so 9 degrees must still show.
    EXPECT_NEAR(engine::Angle(rig.Camera().Rotation(), view), 9.0f, 0.5f);
    rig.Step(1.0f);
    EXPECT_LT(engine::Angle(rig.Camera().Rotation(), view), 0.1f);

    rig.cameraControl->DieEffectOnCamera();
    EXPECT_TRUE(blood.Enabled());
    rig.Step(1.0f);
    // The amount climbs by 0.75 a second. At 2.1 s that rate would give 1.575, so the exact 1.5
    // shows that it stops at two seconds.
    EXPECT_NEAR(blood.settings.amount, 0.75f, 0.03f);
    rig.Step(1.1f);
    EXPECT_FLOAT_EQ(blood.settings.amount, 1.5f);
}

}  // namespace
}  // namespace kestro
