// The fire gate, the shot, the hit by layer, the impact by surface and the reload.
#include <functional>

#include <gtest/gtest.h>

#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "weapons_fixture.h"

namespace kestro {
namespace {

using testing::RecordingBreakable;
using testing::RecordingCharacterDamage;
using testing::WeaponsTest;

// Each case starts from a Colt that is ready to fire and spoils at most one condition, so the
// outcome belongs to that condition alone.
TEST_F(WeaponsTest, TheFireGateStopsOrWithholdsTheShotByCase) {
    // kNoShotWithEvent means the magazine keeps its rounds but the event is still raised with the
    // unchanged count. kNothing means Fire touches neither the magazine nor the event list.
    enum Outcome { kShot, kNoShotWithEvent, kNothing };
    const struct {
        const char* name;
        std::function<void(WeaponBehavior&)> set;
        Outcome outcome;
    } cases[] = {
        {"ready", [](WeaponBehavior&) {}, kShot},
        {"before the level start", [this](WeaponBehavior&) { hub_->can_player_fire = false; }, kNothing},
        {"empty magazine", [](WeaponBehavior& w) { w.bulletsLeft = 0; }, kNothing},
        {"trigger held since the last shot", [](WeaponBehavior& w) { w.semiState = true; }, kNothing},
        {"view turning", [this](WeaponBehavior&) { camera_->rotating = true; }, kNothing},
        {"reloading", [](WeaponBehavior& w) { w.reloading = true; }, kNoShotWithEvent},
        {"switching", [this](WeaponBehavior&) { weapons_->switching = true; }, kNoShotWithEvent},
        {"not ready yet", [](WeaponBehavior& w) { w.readyTimeAmt = 100.0f; }, kNoShotWithEvent},
        {"cannot shoot", [](WeaponBehavior& w) { w.canShoot = false; }, kNoShotWithEvent},
        {"too soon after the last shot",
         [this](WeaponBehavior& w) { w.lastFireTime = world_.GetService<engine::AudioService>()->DspTime(); },
         kNothing},
    };
    for (const auto& c : cases) {
        // Hold also restores can_player_fire and semiState and empties events_, so the previous
        // case leaves nothing behind in them.
        WeaponBehavior& colt = Hold(3);
        colt.bulletsLeft = 8;
        colt.ammo = 12;
        // Long enough ago for the 0.3 s fire rate. The last case sets the present audio time
        // instead, which leaves no time at all since the last shot.
        colt.lastFireTime = -16.0;
        colt.semiState = colt.reloading = false;
        colt.canShoot = true;
        colt.readyTimeAmt = 0.0f;
        camera_->rotating = false;
        c.set(colt);
        colt.Fire();
        // From 8 rounds a shot leaves 7, a withheld shot keeps 8, and the empty case stays at the
        // 0 it set. The name is compared as a std::string because two char pointers would compare
        // by address.
        const int magazine = c.outcome == kShot ? 7 : (c.name == std::string("empty magazine") ? 0 : 8);
        EXPECT_EQ(colt.bulletsLeft, magazine) << c.name;
        // The event carries the weapon number, the reserve and the magazine, so a normal shot
        // gives {3, 12, 7}: firing does not touch the reserve.
        const std::vector<WeaponEvent> expected =
            c.outcome == kNothing ? std::vector<WeaponEvent>{} : std::vector<WeaponEvent>{{3, 12, magazine}};
        EXPECT_EQ(events_, expected) << c.name;
        // Cleared before the next case calls Hold, which would otherwise select a weapon with the
        // switching flag still set.
        weapons_->switching = false;
    }
}

TEST_F(WeaponsTest, UnderWaterOnlyAWeaponMadeForItFiresAndEachPullClicksOnce) {
    FPSRigidBodyWalker& walker = Walker();
    walker.holdingBreath = true;
    WeaponBehavior& colt = Hold(3);
    // Sets up a pull that has not clicked yet, so that the false checked below is the work of Fire
    // and not a leftover.
    colt.cantFireState = true;
    colt.Fire();
    EXPECT_EQ(colt.bulletsLeft, 8);
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(colt.waterFireState);
    EXPECT_FALSE(colt.cantFireState);  // the click is spent until the trigger is let go
    input_->fireHold = false;
    Step(0.04f);
    EXPECT_TRUE(colt.cantFireState);

    // Being made for water is not enough by itself. The two obstacles are lifted one after the
    // other, and the magazine drops from 8 to 7 only after the second.
    colt.fireableUnderwater = true;
    colt.Fire();
    EXPECT_EQ(colt.bulletsLeft, 8);  // still lowered for the swim
    colt.lowerGunForSwim = false;
    colt.Fire();
    EXPECT_EQ(colt.bulletsLeft, 7);

    walker.holdingBreath = false;  // blades cut under water or not
    Weapon(1).offhandMeleeDamage = 5.0f;
    // Hold empties events_, so the single event counted here is the knife's and not that of the
    // Colt's shot above.
    Hold(1).Fire();
    EXPECT_EQ(events_.size(), 1u);
}

TEST_F(WeaponsTest, AShotWhileHoldingAnObjectLeavesTheShootingStateAlone) {
    Walker().holdingObject = true;
    WeaponBehavior& colt = Hold(3);
    colt.Fire();
    EXPECT_EQ(colt.bulletsLeft, 7);
    EXPECT_FALSE(colt.shooting);
    // Nothing in this test sets the field, so -16 is the value it began with: the round is spent,
    // but no start of shooting is recorded.
    EXPECT_EQ(colt.shootStartTime, -16.0f);
}

TEST_F(WeaponsTest, AutomaticFireKeepsTheRateOnTheAudioClock) {
    WeaponBehavior& colt = Hold(3);
    // With semiAuto on, the trigger state would hold back the second shot and hide whether the
    // fire rate does.
    colt.semiAuto = false;
    colt.Fire();
    colt.Fire();
    EXPECT_EQ(colt.bulletsLeft, 7);
    // 0.2 s falls short of the fixture's fire rate of 0.3 s; the 0.12 s further down brings the
    // total to 0.32 s, just past it.
    Step(0.2f);
    colt.Fire();
    EXPECT_EQ(colt.bulletsLeft, 7);
    Step(0.12f);
    colt.Fire();
    EXPECT_EQ(colt.bulletsLeft, 6);
}

TEST_F(WeaponsTest, ASemiAutomaticFiresOncePerPullOfTheTrigger) {
    WeaponBehavior& colt = Hold(3);
    // Works through the input instead of calling Fire, so the handling of the trigger is tested
    // too. One second has room for three more shots at 0.3 s each, yet only one round may go.
    input_->fireHold = true;
    Step(1.0f);
    EXPECT_EQ(colt.bulletsLeft, 7);
    // The release must last at least one frame to be seen; without it the next hold would count as
    // the same pull.
    input_->fireHold = false;
    Step(0.1f);
    input_->fireHold = true;
    Step(0.1f);
    EXPECT_EQ(colt.bulletsLeft, 6);
}

TEST_F(WeaponsTest, AHitReachesTheReceiverOfItsLayerAndStartsTheHitMarker) {
    const struct {
        int layer;
        bool npc, breakable;
    } cases[] = {{13, true, false}, {1, false, true}, {0, false, true}, {5, false, false}};
    for (const auto& c : cases) {
        engine::SceneObject& target = AddTarget("Target", 5.0f, c.layer);
        // Both receivers sit on every target, so the layer alone decides which one gets the 25
        // points: 13 the character, 0 and 1 the breakable, 5 neither.
        auto& npc = target.AddComponent<RecordingCharacterDamage>();
        auto& breakable = target.AddComponent<RecordingBreakable>();
        WeaponBehavior& colt = Hold(3);
        colt.damage = 25.0f;
        // Set below zero so that a positive time afterwards can only come from this shot.
        player_->hitTime = -10.0f;
        colt.Fire();
        EXPECT_EQ(npc.hits.size(), c.npc ? 1u : 0u) << c.layer;
        if (c.npc) {
            // The second value is the isPlayer flag of the source, so the hit must be credited to
            // the player.
            EXPECT_EQ(npc.hits[0], std::make_tuple(25.0f, true));
        }
        EXPECT_EQ(breakable.hits, c.breakable ? std::vector<float>{25.0f} : std::vector<float>{}) << c.layer;
        EXPECT_EQ(player_->hitTime > 0.0f, c.npc || c.breakable) << c.layer;
        // The next target stands in the same place, so this one has to go first. The two receivers
        // go with it and must not be read after this line.
        world_.Destroy(&target);
        Step(0.5f);
    }
}

TEST_F(WeaponsTest, AMeleeBlowLandsAfterItsSwingWithTheMeleeDamage) {
    engine::SceneObject& target = AddTarget("Zombie", 1.5f, 13);
    auto& npc = target.AddComponent<RecordingCharacterDamage>();
    WeaponBehavior& knife = Hold(1);
    knife.meleeSwingDelay = 0.2f;
    knife.offhandMeleeDamage = 40.0f;
    knife.Fire();
    // Fire only starts the swing. The blow is due after 0.2 s, and the step below runs 13 frames,
    // or 0.26 s.
    EXPECT_TRUE(npc.hits.empty());
    Step(0.25f);
    // An ASSERT, because the next line reads the first entry and needs it to exist.
    ASSERT_EQ(npc.hits.size(), 1u);
    EXPECT_EQ(std::get<0>(npc.hits[0]), 40.0f);
}

TEST_F(WeaponsTest, AShotPushesALooseCrate) {
    engine::SceneObject& floor = world_.CreateObject("Floor");
    // The floor's top is at 0.35 + 0.25 = 0.6 and the crate's bottom at 1.6 - 1.0 = 0.6, so the
    // crate starts out resting on it and does not drop out of the line of fire.
    floor.GetTransform().SetPosition({0.0f, 0.35f, 4.0f});
    floor.AddComponent<engine::BoxCollider>().size = engine::Vector3(6.0f, 0.5f, 6.0f);
    engine::SceneObject& crate = AddTarget("Crate", 4.0f, 0, "Wood");
    auto& body = crate.AddComponent<engine::Rigidbody>();
    body.settings.use_gravity = true;
    Step(0.1f);
    const float before = body.Velocity().z;
    Hold(3).Fire();
    // Two frames let the physics turn the push into velocity before it is read.
    Step(0.04f);
    EXPECT_GT(body.Velocity().z, before + 1.0f);
}

TEST_F(WeaponsTest, TheSurfaceTagPicksTheImpactAndItsSounds) {
    // The seven objects share one name, so the table tells them apart by address. They must be
    // assigned before the table is built, because it copies the pointers at that moment.
    for (auto* impact : {&effects_->dirtImpact, &effects_->metalImpact, &effects_->woodImpact, &effects_->waterImpact,
                         &effects_->glassImpact, &effects_->fleshImpact, &effects_->stoneImpact})
        *impact = world_.CreateObject("Impact");
    const struct {
        const char* tag;
        engine::SceneObject* object;
        const WeaponEffects::Sounds* ranged;
        const WeaponEffects::Sounds* melee;
    } cases[] = {
        {"Water", effects_->waterImpact.Get(), &effects_->waterImpactSounds, &effects_->waterImpactSounds},
        {"Flesh", effects_->fleshImpact.Get(), &effects_->fleshImpactSounds, &effects_->fleshImpactSoundsMelee},
        {"Glass", effects_->glassImpact.Get(), &effects_->glassImpactSounds, &effects_->glassImpactSounds},
        {"Stone", effects_->stoneImpact.Get(), &effects_->stoneImpactSounds, &effects_->stoneImpactSoundsMelee},
        {"Dirt", effects_->dirtImpact.Get(), &effects_->defaultImpactSounds, &effects_->defaultImpactSoundsMelee},
        {"Metal", effects_->metalImpact.Get(), &effects_->metalImpactSounds, &effects_->metalImpactSoundsMelee},
        {"Wood", effects_->woodImpact.Get(), &effects_->woodImpactSounds, &effects_->woodImpactSoundsMelee},
        {"Untagged", nullptr, &effects_->defaultImpactSounds, &effects_->defaultImpactSoundsMelee},
    };
    // Dirt has an object of its own but the default sounds, water and glass sound the same for
    // shots and blows, and "Untagged" gives sounds without an object.
    for (const auto& c : cases) {
        EXPECT_EQ(effects_->ImpactFor(c.tag, false).object.Get(), c.object) << c.tag;
        EXPECT_EQ(effects_->ImpactFor(c.tag, false).sounds, c.ranged) << c.tag;
        EXPECT_EQ(effects_->ImpactFor(c.tag, true).sounds, c.melee) << c.tag;
    }

    // A shot shows the impact where it struck.
    AddTarget("Wall", 6.0f, 0, "Metal");
    // The wall's near face is at 6 - 0.25 = 5.75. The stone impact still lying at 0 shows that the
    // impact of another surface was left where it was.
    Hold(3).Fire();
    EXPECT_NEAR(effects_->metalImpact->GetTransform().Position().z, 5.75f, 1e-3f);
    EXPECT_NEAR(effects_->stoneImpact->GetTransform().Position().z, 0.0f, 1e-3f);
}

TEST_F(WeaponsTest, AReloadFillsTheMagazineFromTheReserveAndRaisesTheEvent) {
    WeaponBehavior& colt = Hold(3);
    colt.ammo = 12;
    colt.bulletsLeft = 8;
    colt.reloadTime = 1.0f;
    // Takes the magazine from 8 to 7, so the reload needs one round: the reserve goes from 12 to
    // 11 and the magazine back to 8.
    colt.Fire();
    colt.Reload();
    EXPECT_TRUE(colt.reloading);
    // Drops the event of the shot, leaving only what is raised while the reload runs to its end.
    events_.clear();
    Step(1.1f);
    EXPECT_FALSE(colt.reloading);
    EXPECT_EQ(colt.bulletsLeft, 8);
    EXPECT_EQ(colt.ammo, 11);
    EXPECT_EQ(events_, std::vector<WeaponEvent>{std::make_tuple(3, 11, 8)});
}

TEST_F(WeaponsTest, ARoundByRoundReloadIsAbandonedByAShot) {
    // The fixture gives this weapon a bulletsToReload of 1 against a magazine of 8. The Colt
    // withholds its shot while reloading, but here the shot goes through and ends the reload.
    WeaponBehavior& shotgun = Hold(6);
    shotgun.semiAuto = false;
    shotgun.ammo = 12;
    shotgun.bulletsLeft = 5;
    shotgun.reloadTime = 0.5f;
    shotgun.Reload();
    // Less than the 0.5 s set for reloading, so no round has gone in yet and the shot counts down
    // from 5 to 4.
    Step(0.2f);
    EXPECT_TRUE(shotgun.reloading);
    shotgun.Fire();
    EXPECT_FALSE(shotgun.reloading);
    EXPECT_EQ(shotgun.bulletsLeft, 4);
    // Time enough for further rounds if the reload were still running; the magazine staying at 4
    // shows that it is not.
    Step(1.0f);
    EXPECT_EQ(shotgun.bulletsLeft, 4);
    EXPECT_EQ(shotgun.bulletsReloaded, 0);
}

}  // namespace
}  // namespace kestro
