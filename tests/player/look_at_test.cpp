/*
 * Checks that a look-at sequence turns the view to a target, takes the weapon out of the player's
 * hand meanwhile and gives it back. StartLookAtTarget begins the sequence and CameraTargetLook
 * does the turning, through the player's mouse look or, with hasReturn, by moving the camera
 * itself. Time is stepped to just before and just after the four-second looking time to catch both
 * states.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "look_rig.h"
#include "player/camera_target_look.h"
#include "player/start_look_at_target.h"

namespace kestro {
namespace {

using testing::LookRig;

struct LookAtRig : LookRig {
    LookAtRig() {
        engine::SceneObject& object = world.CreateObject("Look target");
        // The height equals the camera's 1.6, so the turn is in yaw alone.
        object.GetTransform().SetPosition({5.0f, 1.6f, 5.0f});  // 45 degrees to the right of the view
        target = &object.AddComponent<CameraTargetLook>();
        target->lookingTime = 4.0f;
        sequence = &object.AddComponent<StartLookAtTarget>();
        sequence->_cameraTargetLook = target;
        Step(0.5f);
    }
    float CameraYaw() const { return engine::EulerAngles(Camera().Rotation()).y; }

    CameraTargetLook* target = nullptr;
    StartLookAtTarget* sequence = nullptr;
};

TEST(LookAtTest, TheViewEndsFacingTheTargetAndTheWeaponFoundInHandComesBack) {
    LookAtRig rig;
    rig.weapons->currentWeapon = 3;
    rig.sequence->StartLooking();
    EXPECT_EQ(rig.weapons->currentWeapon, 0);
    EXPECT_TRUE(rig.target->_isLooking);

    rig.Step(1.0f);
    // The 5 must be lost at the end: the weapon given back is the 3 noted when the sequence began.
    rig.weapons->currentWeapon = 5;  // a level script switches meanwhile
    // 1.0 + 2.8 = 3.8 seconds, still inside the looking time of 4; the next 0.3 passes it.
    rig.Step(2.8f);
    EXPECT_NEAR(rig.CameraYaw(), 45.0f, 2.0f);
    EXPECT_NEAR(rig.look->rotationX, 45.0f, 2.0f);

    rig.Step(0.3f);
    EXPECT_EQ(rig.weapons->currentWeapon, 3);
    EXPECT_FALSE(rig.target->_isLooking);
}

TEST(LookAtTest, AYawWithinTwoDegreesEndsTheEaseOnItsFirstFrameWhateverThePitch) {
    LookAtRig rig;
    rig.look->rotationX = 10.0f;
    rig.look->rotationY = 0.0f;
    rig.target->smoothMouseLook = rig.look;
    // The yaw is 1 degree off and the pitch 40. The yaw alone decides the end, so the pitch hardly
    // moves.
    const engine::RoutineHandle ease = rig.target->StartRoutine(rig.target->SmoothLookAt(11.0f, 40.0f));
    EXPECT_FALSE(ease.IsRunning());
    EXPECT_LT(rig.look->rotationY, 1.0f);
}

TEST(LookAtTest, WithReturnTheCameraItselfTurnsToTheTargetAndGoesBackToThePlayerAfter) {
    LookAtRig rig;
    rig.target->hasReturn = true;
    rig.target->rotationSpeed = 3.0f;
    rig.sequence->StartLooking();
    rig.Step(3.0f);
    EXPECT_FALSE(rig.cameraControl->Enabled());
    EXPECT_NEAR(rig.CameraYaw(), 45.0f, 2.0f);
    EXPECT_FALSE(rig.target->_hasReturnStart);

    rig.Step(1.2f);
    EXPECT_TRUE(rig.cameraControl->Enabled());
    // A yaw just under a full turn counts as near zero: 359.9995 becomes -0.0005.
    EXPECT_NEAR(std::fmod(rig.CameraYaw() + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace kestro
