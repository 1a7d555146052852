/*
 * Checks how a hit travels from a body part to an NPC's health and on to its brain, the score and
 * the player. Shots from PlayerShot or NpcShot usually enter at a LocationDamage, which may scale
 * or absorb them before the CharacterDamage takes the rest off hitPoints; some tests hit the
 * health directly. The brain here keeps flags and counters of what it is told, and the tests read
 * these along with the health. Where several cases share a test, each gets a fresh NPC, so that
 * earlier hits don't count.
 */
#include <gtest/gtest.h>

#include "damage_fixture.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon_behavior.h"

namespace kestro::testing {
namespace {

TEST_F(DamageTest, DifficultyRaisesHealthOnceWhateverTheEnablings) {
    // The bonus is set before the NPC is made, because health takes it up once at the start: 100
    // becomes 150. Applied at each enabling, it would keep growing.
    hub_->difficulityLevel[1].zombieHealth = 50.0f;
    const Npc npc = MakeNpc();
    EXPECT_FLOAT_EQ(npc.health->hitPoints, 150.0f);
    EXPECT_FLOAT_EQ(npc.health->initialHitPoints, 150.0f);
    for (int i = 0; i < 5; ++i) {
        npc.object->SetActive(false);
        npc.object->SetActive(true);
    }
    EXPECT_FLOAT_EQ(npc.health->hitPoints, 150.0f);
    EXPECT_FLOAT_EQ(npc.health->initialHitPoints, 150.0f);
}

// A head multiplies the player's hit by 4, so 20 costs 80. The same hit from an NPC costs 20, and
// so does the player's hit on the chest.
TEST_F(DamageTest, BodyPartsScaleOnlyThePlayersHits) {
    engine::SceneObject& other = world_.CreateObject("Other zombie");
    struct Case {
        const char* what;
        bool byPlayer;
        bool head;
        float lost;
    } cases[] = {
        {"player on the head", true, true, 80.0f},
        {"NPC on the head", false, true, 20.0f},
        {"player on the chest", true, false, 20.0f},
    };
    for (const Case& c : cases) {
        const Npc npc = MakeNpc();
        LocationDamage* part = c.head ? npc.head : npc.chest;
        part->ApplyDamage(20.0f, c.byPlayer ? PlayerShot() : NpcShot(other));
        EXPECT_FLOAT_EQ(100.0f - npc.health->hitPoints, c.lost) << c.what;
    }
}

TEST_F(DamageTest, ArmourTakesThePlayersFirstHitOnly) {
    const Npc npc = MakeNpc();
    // The plate starts as a child of the chest, so a missing parent after the first hit shows that
    // it came off.
    engine::SceneObject& plate = world_.CreateObject("Plate", &npc.chest->GetTransform());
    npc.chest->hasArmor = true;
    npc.chest->armor = plate.AddComponent<ArmorBase>();
    npc.chest->ApplyDamage(20.0f, PlayerShot());
    EXPECT_FLOAT_EQ(npc.health->hitPoints, 100.0f);
    EXPECT_EQ(plate.GetTransform().Parent(), nullptr);
    // With the plate gone the same hit of 20 goes through in full, from 100 to 80.
    npc.chest->ApplyDamage(20.0f, PlayerShot());
    EXPECT_FLOAT_EQ(npc.health->hitPoints, 80.0f);
}

// Two thirds of 100 is about 66.7. From 60 the hit of 1 leaves 59 and the NPC turns; from 70 it
// leaves 69 and it doesn't. An attacker of the same faction is spared even at 10.
TEST_F(DamageTest, ANpcTurnsOnItsAttackerBelowTwoThirdsOfItsHealth) {
    struct Case {
        const char* what;
        float health;
        bool byPlayer;
        int attackerFaction;
        bool turns;
    } cases[] = {
        {"player, at 60 %", 60.0f, true, 0, true},
        {"player, at 70 %", 70.0f, true, 0, false},
        {"NPC of another faction, at 60 %", 60.0f, false, 1, true},
        {"NPC of its own faction, at 10 %", 10.0f, false, 2, false},
    };
    for (const Case& c : cases) {
        const Npc npc = MakeNpc();
        // Lowering hitPoints alone leaves initialHitPoints at its full value, against which the
        // share is measured.
        npc.health->hitPoints = c.health;
        const Npc attacker = MakeNpc({5.0f, 0.0f, 0.0f});
        attacker.brain->faction = c.attackerFaction;
        npc.health->ApplyDamage(1.0f, c.byPlayer ? PlayerShot() : NpcShot(*attacker.object));
        EXPECT_EQ(npc.brain->grudge, c.turns) << c.what;
        // The player becomes the target only if the player fired; a grudge against another NPC
        // must leave this flag off.
        EXPECT_EQ(npc.brain->targetsPlayer, c.turns && c.byPlayer) << c.what;
    }
}

TEST_F(DamageTest, AKnifeFromBehindTakes32TimesTheHitUnlessTheHitKillsAnyway) {
    engine::SceneObject& rack = world_.CreateObject("Weapons");
    rack.SetActive(false);  // held, never run: only its fields are read
    auto& weapons = rack.AddComponent<PlayerWeapons>();
    auto& knife = rack.AddComponent<WeaponBehavior>();
    knife.meleeSwingDelay = 0.3f;
    weapons.CurrentWeaponBehaviorComponent = knife;
    player_->PlayerWeaponsComponent = weapons;

    // With 400 health the NPC survives the plain hit of 10, so the bonus applies: 10 times 32 is
    // 320, which leaves 80 and starts bullet time.
    const Npc npc = MakeNpc({0.0f, 0.0f, 10.0f}, 400.0f);
    npc.brain->playerBehind = true;
    npc.health->ApplyDamage(10.0f, PlayerShot());
    EXPECT_FLOAT_EQ(npc.health->hitPoints, 80.0f);
    EXPECT_TRUE(player_->bulletTimeActive);

    // Cleared by hand, or the flag from the first stab would still be set in the check below.
    player_->bulletTimeActive = false;
    // Here 10 is already more than the health of 5, so the bonus and bullet time are skipped and
    // health ends at 0.
    const Npc weak = MakeNpc({0.0f, 0.0f, 10.0f}, 5.0f);
    weak.brain->playerBehind = true;
    weak.health->ApplyDamage(10.0f, PlayerShot());
    EXPECT_FLOAT_EQ(weak.health->hitPoints, 0.0f);
    EXPECT_FALSE(player_->bulletTimeActive);
}

// The head's factor of 4 turns 20 into 80, enough to kill an NPC with 50 health. All three cases
// count a kill, but a head shot and a charge need a shot from close up that isn't an explosion: 10
// m qualifies, 20 m doesn't.
TEST_F(DamageTest, OnlyAKillingHeadShotCloseUpCountsAHeadShotAndACharge) {
    struct Case {
        const char* what;
        float distance;
        bool explosion;
        int headShots;
    } cases[] = {
        {"from 10 m", 10.0f, false, 1},
        {"from 20 m", 20.0f, false, 0},
        {"by an explosion from 10 m", 10.0f, true, 0},
    };
    for (const Case& c : cases) {
        // The score and the hub outlive the cases, so their counters start again from zero each
        // time.
        score_->killAmounts = score_->headShotAmounts = 0;
        hub_->limitMaxPayneMode = 0;
        const Npc npc = MakeNpc({0.0f, 0.0f, c.distance}, 50.0f);
        HitSource shot = PlayerShot();
        // The range is measured from the attacker's position, so the shot is placed exactly that
        // far from the head.
        shot.attackerPosition = npc.head->GetTransform().Position() - engine::Vector3(0.0f, 0.0f, c.distance);
        shot.isExplosion = c.explosion;
        npc.head->ApplyDamage(20.0f, shot);
        EXPECT_EQ(score_->killAmounts, 1) << c.what;
        EXPECT_EQ(score_->headShotAmounts, c.headShots) << c.what;
        EXPECT_EQ(hub_->limitMaxPayneMode, c.headShots) << c.what;
    }
}

// The chest hit takes the last 10 health. The three head hits that follow come from close up and
// would be strong enough to kill, so they would show up as extra deaths, kills or head shots if a
// corpse still took damage.
TEST_F(DamageTest, ACorpseTakesNoMoreHitsDiesOnceAndScoresNoLateHeadShot) {
    const Npc npc = MakeNpc({0.0f, 0.0f, 5.0f}, 10.0f);
    int deaths = 0;
    // The listener is added before the first shot, so the death it causes is counted.
    npc.health->OnDeath.Add(*npc.object, "count", [&](CharacterDamage&) { ++deaths; });
    npc.chest->ApplyDamage(50.0f, PlayerShot());
    for (int i = 0; i < 3; ++i) npc.head->ApplyDamage(50.0f, PlayerShot());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(score_->killAmounts, 1);
    EXPECT_EQ(score_->headShotAmounts, 0);
    EXPECT_EQ(npc.brain->ragdollDeaths, 1);
}

// A brain that plays clips gets the body part's own clip, and one that doesn't gets none. The
// general hit reaction comes once in both modes.
TEST_F(DamageTest, HitReactionClipsGoToTheClipPlayerOnly) {
    for (const bool clipMode : {false, true}) {
        const Npc npc = MakeNpc();
        npc.brain->clipPlayer = clipMode;
        npc.chest->animationClip_Location = std::make_shared<engine::AnimationClip>();
        npc.chest->ApplyDamage(1.0f, PlayerShot());
        EXPECT_EQ(npc.brain->hitReactionClips, clipMode ? 1 : 0);
        EXPECT_EQ(npc.brain->hitReacts, 1);
    }
}

TEST_F(DamageTest, AClipDeathLeavesTheCorpseForSeventeenSecondsAndTheDriverForgetsIt) {
    const Npc npc = MakeNpc({0.0f, 0.0f, 10.0f}, 10.0f);
    // This makes the death play a clip instead of going to the ragdoll.
    npc.brain->dieAnim = true;
    npc.health->removeBody = true;
    auto& timer = npc.object->AddComponent<RemoveBody>();
    // The timer was added after the health had started, so the object is switched off and on to
    // let the health find it and hold it back.
    npc.object->SetActive(false);
    npc.object->SetActive(true);  // the health switches its timer off until death
    EXPECT_FALSE(timer.Enabled());
    driver_->updatedListOfZombies = {*npc.object};
    // The Ref turns false when the body is destroyed, which makes its removal visible without
    // touching the object.
    const engine::Ref<engine::SceneObject> body = *npc.object;

    npc.chest->ApplyDamage(50.0f, PlayerShot());
    EXPECT_EQ(npc.brain->clipDeaths, 1);
    EXPECT_EQ(npc.brain->fades.back(), "die");
    EXPECT_TRUE(driver_->updatedListOfZombies.empty());
    // The two runs bracket the 17 s: the body is still there after 16.8 s and gone after 17.2 s.
    Run(16.8f);
    EXPECT_TRUE(body);
    Run(0.4f);
    EXPECT_FALSE(body);
}

TEST_F(DamageTest, ABodyPartWithoutItsBrainLosesTheHitAndSaysSoOnceByName) {
    engine::LogCapture log;
    // The part is built without a brain, and construction ends before the first hit, so the
    // missing brain is reported under the object's name.
    world_.BeginConstruction();
    engine::SceneObject& part_object = world_.CreateObject("Loose arm");
    LocationDamage& part = part_object.AddComponent<LocationDamage>();
    world_.EndConstruction();
    part.ApplyDamage(10.0f, PlayerShot());
    part.ApplyDamage(10.0f, PlayerShot());
    // Counts the entries whose level and whole text both match; each comparison adds 0 or 1.
    const auto lines = [&](engine::LogLevel level, std::string_view text) {
        int n = 0;
        for (const auto& entry : log.Entries()) n += entry.level == level && entry.text == text;
        return n;
    };
    // The warning naming the object comes once however many hits follow, while the info line comes
    // with each of the two lost hits.
    EXPECT_EQ(lines(engine::LogLevel::Warning,
                    "LocationDamage on 'Loose arm': no brain (AIComponent) with a health to pass hits to"),
              1);
    EXPECT_EQ(lines(engine::LogLevel::Info,
                    "<color=red>LocationDamage:</color> NPC body part hit without reference to its main AI script "
                    "component, please set reference in inspector."),
              2);
}

}  // namespace
}  // namespace kestro::testing
