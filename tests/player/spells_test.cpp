/*
 * Checks the player's special powers: slow motion through the world's time scale, automatic fire,
 * the explosive arrow and putting the weapon away. The slow-motion tests use a LookRig and
 * scripted taps, while the others use the weapon fixture and start a power by setting a flag or
 * calling a method on the player. Time is then stepped, and the tests compare the scale, the
 * weapon in hand and the weapon's fields with the values from before.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "enemies/character_damage.h"
#include "game_flow/base_scene_gameplay.h"
#include "look_rig.h"
#include "weapons_fixture.h"

namespace kestro::testing {
namespace {

float Scale(LookRig& rig) { return rig.world.GetTime().time_scale; }

// The player reads the input's flags of the frame before: a tap acts on the second frame.
void Tap(LookRig& rig, const char* action) {
    rig.input->ScriptTap(action);
    rig.Step(LookRig::kFrame);
}

TEST(SlowMotionTest, BulletTimeEasesDownTo035AndSnapsBackToOneFrom095) {
    LookRig rig;
    rig.Step(0.1f);
    Tap(rig, "Bullet Time");
    // The tap was recorded in the frame before; this one acts on it.
    rig.Step(LookRig::kFrame);
    ASSERT_TRUE(rig.fps->bulletTimeActive);
    float previous = Scale(rig);
    // The first step runs at full speed and takes off 3 / 60 = 0.05, which gives 0.95.
    EXPECT_NEAR(previous, 1.0f - 3.0f * LookRig::kFrame, 1e-4f);
    for (int i = 0; i < 200; ++i) {
        // The scale slows its own fall: from 0.95 the next value is 0.95 - 0.05 x 0.95 = 0.9025.
        // At about 5 percent a frame it reaches the floor of 0.35 after some 21 frames, so 200 are
        // plenty.
        rig.Step(LookRig::kFrame);
        // Each frame falls by 3 x the scaled frame time.
        EXPECT_NEAR(Scale(rig), std::max(0.35f, previous - 3.0f * LookRig::kFrame * previous), 1e-4f);
        previous = Scale(rig);
    }
    EXPECT_FLOAT_EQ(Scale(rig), 0.35f);

    Tap(rig, "Bullet Time");
    // Keeps the last scale before 1 was reached, to show where the jump started.
    float last_below_one = 0.0f;
    for (int i = 0; i < 200 && Scale(rig) < 1.0f; ++i) {
        last_below_one = Scale(rig);
        rig.Step(LookRig::kFrame);
    }
    EXPECT_FALSE(rig.fps->bulletTimeActive);
    EXPECT_FLOAT_EQ(Scale(rig), 1.0f);
    // A frame adds at most 0.05, so the frame before the jump can be no lower than 0.95 - 0.05 =
    // 0.90.
    EXPECT_GE(last_below_one, 0.95f - 3.0f * LookRig::kFrame);
    EXPECT_LT(last_below_one, 1.0f);
}

TEST(SlowMotionTest, ActivateBulletTimeEndsAfterItsGameSecondsAndLeavesARunningOneAlone) {
    LookRig rig;
    rig.Step(0.1f);
    const double start = rig.world.GetTime().time;
    rig.fps->ActivateBulletTime(2.0f);
    while (rig.fps->bulletTimeActive && rig.world.GetTime().time < start + 5.0) rig.Step(LookRig::kFrame);
    // Measured on the world's clock, not by counting frames, because slow motion makes a frame
    // worth less game time.
    const double lasted = rig.world.GetTime().time - start;
    EXPECT_GE(lasted, 2.0);
    EXPECT_LE(lasted, 2.1 + LookRig::kFrame);

    rig.fps->bulletTimeActive = true;  // switched on by "Bullet Time"
    rig.fps->ActivateBulletTime(2.0f);
    // Eight seconds at a scale of 0.35 are still 2.8 game seconds, longer than the 2 asked for, so
    // an end set by the call would have shown.
    rig.Step(8.0f);
    EXPECT_TRUE(rig.fps->bulletTimeActive);
}

TEST(SlowMotionTest, PauseTwiceGivesBackTheSlowMotionScale) {
    LookRig rig;
    rig.fps->bulletTimeActive = true;
    // 18 frames are fewer than the 21 or so needed to reach 0.35, so the pause meets a scale still
    // on its way down.
    rig.Step(0.3f);
    Tap(rig, "Pause");
    // Read after the frame that records the tap and before the one that acts on it. This is the
    // scale the second pause must give back.
    const float slow = Scale(rig);
    ASSERT_LT(slow, 1.0f);
    rig.Step(LookRig::kFrame);
    EXPECT_EQ(Scale(rig), 0.0f);
    EXPECT_TRUE(rig.fps->paused);
    rig.Step(0.5f);
    Tap(rig, "Pause");
    rig.Step(LookRig::kFrame);
    EXPECT_FALSE(rig.fps->paused);
    EXPECT_FLOAT_EQ(Scale(rig), slow);
}

class AutoFireTest : public WeaponsTest {
protected:
    AutoFireTest() {
        driver_ = &world_.CreateObject("Level").AddComponent<BaseSceneGameplay>();
        // The hub needs a driver to point to, but its own updates are kept out of these tests.
        driver_->SetEnabled(false);
        hub_->current_scene_gameplay = driver_;
        // Starting from weapon 1 makes the return visible, since the spells switch to the pistol
        // or the bow.
        Hold(1);
        Weapon(3).fireRate = 0.1f;
        Weapon(3).damage = 35.0f;
    }

    // Starts the spell; the scanner finds `zombies` zombies during its second.
    void Cast(int zombies) {
        player_->autoFire = true;
        // Gives the spell time to start before the zombies are put in the list by hand.
        Step(0.1f);
        for (int i = 0; i < zombies; ++i) {
            engine::SceneObject& zombie = world_.CreateObject("Zombie");
            player_->nearZombieList.emplace_back(zombie.AddComponent<CharacterDamage>());
        }
        // Long enough for the shots and for the earlier weapon to come back.
        Step(3.0f);
    }

    // Holds only if the magazine started at 8, so a test sets bulletsLeft before the cast.
    int ShotsFired() { return 8 - Weapon(3).bulletsLeft; }

    BaseSceneGameplay* driver_ = nullptr;
};

TEST_F(AutoFireTest, NoZombieNearFiresNothingAndGivesTheWeaponBack) {
    Weapon(3).bulletsLeft = 8;
    engine::LogCapture log;
    Cast(0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Enemy is not here"));
    EXPECT_EQ(ShotsFired(), 0);
    EXPECT_EQ(weapons_->currentWeapon, 1);
}

TEST_F(AutoFireTest, ThreeZombiesTakeFourShotsAndThePistolKeepsItsDamage) {
    Weapon(3).bulletsLeft = 8;
    Cast(3);
    EXPECT_EQ(ShotsFired(), 4);
    EXPECT_EQ(weapons_->currentWeapon, 1);
    // The damage must read 35 again afterwards, whatever value the spell's shots used.
    EXPECT_FLOAT_EQ(Weapon(3).damage, 35.0f);
    EXPECT_FALSE(player_->autoAimEnabled);
}

TEST_F(AutoFireTest, TheExplosiveArrowIsShotFromPool16AndTheBowLeftOnPool17) {
    player_->explosionArrow = true;
    // Looks in while the arrow is being prepared: the bow is in hand with the explosive arrow's
    // pool and force.
    Step(0.3f);
    EXPECT_EQ(weapons_->currentWeapon, 2);
    EXPECT_EQ(Weapon(2).projectilePoolIndex, 16);
    EXPECT_FLOAT_EQ(Weapon(2).projectileForce, 8.0f);
    EXPECT_TRUE(input_->autoFireBow);
    Step(2.2f);
    EXPECT_FALSE(input_->autoFireBow);
    // Pool and force do not go back to earlier values but end at 17 and 17.0. The weapon held
    // before returns after that.
    EXPECT_EQ(Weapon(2).projectilePoolIndex, 17);
    EXPECT_FLOAT_EQ(Weapon(2).projectileForce, 17.0f);
    Step(0.5f);
    EXPECT_EQ(weapons_->currentWeapon, 1);
}

TEST_F(AutoFireTest, AComfortZoneHolstersTheEquippedWeaponAndRemembersIt) {
    for (const int equipped : {5, 0}) {
        Hold(1);
        // Holding weapon 1 marked its view, so all marks are cleared before one is chosen.
        for (const auto& view : pickups_->weapon_views) view->is_equipped = false;
        if (equipped > 0) pickups_->weapon_views[static_cast<size_t>(equipped - 1)]->is_equipped = true;
        player_->Put_theGun_down_and_getSomeRest();
        Step(0.5f);
        // The mark on the view decides, not the weapon in hand. With view 4 marked, 5 is
        // remembered and the hands are emptied, although weapon 1 was held. With no mark the
        // result is -1 and weapon 1 stays.
        EXPECT_EQ(hub_->comfort_zone_weapon, equipped > 0 ? equipped : -1);
        EXPECT_EQ(weapons_->currentWeapon, equipped > 0 ? 0 : 1);
    }
}

}  // namespace
}  // namespace kestro::testing
