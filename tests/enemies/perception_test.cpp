// What an NPC notices: sneaking, its blind back, factions, and forgetting.
#include <gtest/gtest.h>

#include "npc_fixture.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon_behavior.h"

namespace kestro {
namespace {

using testing::NpcTest;

class PerceptionTest : public NpcTest {
protected:
    // An empty target compares unequal, so it counts as not having taken the player.
    bool TargetsPlayer(const AI& npc) const {
        return npc.target == engine::Ref<engine::Transform>(player_object_->GetTransform());
    }
};

// The sneaking cases come in pairs around a limit: crouching it lies between 11.5 and 12.5 m,
// prone between 8.5 and 9.5 m. Being heard lifts the crouching limit, so the player is taken at 20
// m.
TEST_F(PerceptionTest, SneakingShortensTheRangeAZombieTakesThePlayerAt) {
    const struct {
        const char* name;
        float distance;
        bool crouched, prone, heard;
        bool taken;
    } cases[] = {
        {"standing at 29 m", 29.0f, false, false, false, true},
        {"crouching at 11.5 m", 11.5f, true, false, false, true},
        {"crouching at 12.5 m", 12.5f, true, false, false, false},
        {"prone at 8.5 m", 8.5f, false, true, false, true},
        {"prone at 9.5 m", 9.5f, false, true, false, false},
        {"crouching at 20 m, heard", 20.0f, true, false, true, true},
    };
    BuildLevel();
    registry_->OnStart();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The player stands at the origin, so the NPC's z is the distance. It faces away from him,
        // and the 29 m case shows that this does not stop the search from taking him.
        AI& npc = MakeNpc({0.0f, 0.0f, c.distance}, 0.0f);
        walker_->crouched = c.crouched;
        walker_->prone = c.prone;
        npc.heardPlayer = c.heard;
        // MakeNpc has already stepped the world once, and the brain may have chosen a target then.
        // Clearing it leaves only the result of the call below.
        npc.target.Reset();
        registry_->FindClosestTarget(npc.Object(), npc, npc.GetTransform().Position(), npc.attackRange, 2);
        EXPECT_EQ(TargetsPlayer(npc), c.taken);
        // Removed before the next case, so one zombie at a time is in play.
        engine::Destroy(&npc.Object());
        Run(0.05f);
    }
}

TEST_F(PerceptionTest, APlayerBehindAWatchingZombieIsSeenOnlyWhenHeGivesHimselfAway) {
    const struct {
        const char* name;
        bool sprinting, hit, shooting;
        bool seen;
    } cases[] = {
        {"standing still", false, false, false, false},
        {"sprinting", true, false, false, true},
        {"after hitting it", false, true, false, true},
        {"shooting", false, false, true, true},
    };
    BuildLevel();
    // The weapon in hand, as the zombie reads it; nothing here runs it.
    engine::SceneObject& held = world_.CreateObject("Weapons");
    // Switched off before the components are added, so their start-up code does not run and the
    // test alone sets their fields.
    held.SetActive(false);
    auto& weapons = held.AddComponent<PlayerWeapons>();
    auto& weapon = held.AddComponent<WeaponBehavior>();
    weapons.CurrentWeaponBehaviorComponent = weapon;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AI& npc = MakeNpc({0.0f, 0.0f, 5.0f}, 0.0f);  // faces away, along +z
        Run(1.1f);
        // The target is given by hand, so the cases test sight alone and not the search for a
        // target.
        npc.target = player_object_->GetTransform();
        npc.targetEyeHeight = npc.PlayerEyeHeight();
        walker_->sprintActive = c.sprinting;
        if (c.hit) npc.attackedTime = Now();
        npc.PlayerWeaponsComponent = weapons;
        // A start time of -16 is long past at any world time from zero on, so the other cases have
        // no recent shot.
        weapon.shootStartTime = c.shooting ? Now() : -16.0f;
        // For a shot, this first look only marks the player as heard; the second look is the one
        // that sees him.
        npc.CanSeeTarget();
        if (c.shooting) {
            EXPECT_TRUE(npc.heardPlayer);
            npc.CanSeeTarget();  // a heard player is looked for at once
        }
        // The two flags are opposites here: a player who goes unseen is put down as being behind.
        EXPECT_EQ(npc.targetVisible, c.seen);
        EXPECT_EQ(npc.playerIsBehind, !c.seen);
        // The walker is shared by all cases, so a sprint left on would give the player away in the
        // next one.
        walker_->sprintActive = false;
        engine::Destroy(&npc.Object());
        Run(0.05f);
    }
}

TEST_F(PerceptionTest, AnAllyNeverTakesOrSeesThePlayer) {
    BuildLevel();
    registry_->OnStart();
    AI& ally = MakeNpc({0.0f, 0.0f, 4.0f}, 180.0f, 1);
    AI& zombie = MakeNpc({0.0f, 0.0f, -8.0f}, 0.0f, 2);
    Run(1.1f);
    // The player is 4 m from the ally and the zombie 12 m, both within the range of 30. Taking the
    // zombie shows that the ally passes over the player instead of choosing the nearest body.
    registry_->FindClosestTarget(ally.Object(), ally, ally.GetTransform().Position(), 30.0f, 1);
    EXPECT_EQ(ally.TargetAIComponent, engine::Ref<AI>(zombie));
    // The player stands between them: his body hides the zombie from the ally.
    ally.CanSeeTarget();
    EXPECT_FALSE(ally.targetVisible);
    EXPECT_TRUE(ally.sightBlocked);
}

// Seen from the searcher, the faction 3 NPC is 10 m away and the player first 20 m, then 8 m, so
// the choice flips. The NPC of its own faction at 3 m is nearest in both cases and must be
// ignored.
TEST_F(PerceptionTest, FactionTwoTakesTheNearerOfAFactionThreeNpcAndThePlayer) {
    const struct {
        float player_distance;
        bool takes_player;
    } cases[] = {{20.0f, false}, {8.0f, true}};
    BuildLevel({0.0f, 0.0f, -60.0f});
    registry_->OnStart();
    AI& searcher = MakeNpc({0.0f, 0.0f, 0.0f}, 0.0f, 2);
    AI& other = MakeNpc({10.0f, 0.0f, 0.0f}, 0.0f, 3);
    MakeNpc({3.0f, 0.0f, 0.0f}, 0.0f, 2);  // its own faction is no target
    for (const auto& c : cases) {
        PlacePlayer({-c.player_distance, 0.0f, 0.0f});
        // Both fields are cleared, so a choice left from the earlier case cannot pass for a new
        // one.
        searcher.target.Reset();
        searcher.TargetAIComponent.Reset();
        registry_->FindClosestTarget(searcher.Object(), searcher, {0.0f, 0.0f, 0.0f}, 30.0f, 2);
        EXPECT_EQ(TargetsPlayer(searcher), c.takes_player) << c.player_distance;
        if (!c.takes_player) {
            EXPECT_EQ(searcher.TargetAIComponent, engine::Ref<AI>(other));
        }
    }
}

TEST_F(PerceptionTest, AHiddenTargetIsForgottenSixSecondsAfterItWasLastSeen) {
    BuildLevel({10.0f, 0.0f, 12.0f});  // beside the cover
    // The wall covers x -8 to 4 at z 16. The line from the NPC's start to the player's first place
    // crosses z 16 near x 6.9 and is clear; once he moves to x 0, z 14 it runs into the wall.
    Box("Cover", {-2.0f, 1.5f, 16.0f}, {12.0f, 3.0f, 0.4f});
    AI& npc = MakeNpc({0.0f, 0.0f, 25.0f}, 180.0f, [](AI& brain, NPCAttack&) {
        brain.alertSnds = {nullptr};  // an alert that says nothing, so the call shows
        // At 0.5 m/s the NPC covers at most 5 m in the first 10 s. It is then still at z 20 or
        // beyond and cannot have walked round the cover.
        brain.runSpeed = 0.5f;
        brain.walkSpeed = 0.5f;
        brain.shootRange = 1.0f;
    });
    Run(2.5f);
    ASSERT_TRUE(npc.targetVisible);
    EXPECT_TRUE(npc.alertTaunt);
    PlacePlayer({0.0f, 0.0f, 14.0f});  // behind the cover
    // 4 s hidden is short of the six-second limit; the 3.5 s that follow bring it to 7.5 s, past
    // it.
    Run(4.0f);
    EXPECT_TRUE(npc.target);  // still remembered, chased
    Run(3.5f);
    EXPECT_FALSE(npc.targetVisible);
    EXPECT_FALSE(npc.alertTaunt);  // forgotten: the next sighting calls again
    PlacePlayer({0.0f, 0.0f, 29.0f});  // ahead of it on its way home
    Run(2.5f);
    EXPECT_TRUE(npc.targetVisible);
    EXPECT_TRUE(npc.alertTaunt);  // called again
}

}  // namespace
}  // namespace kestro
