// Strikes: where an NPC strikes, how many shots a burst has, what a shot deals,
// and the vomit stream.
#include <gtest/gtest.h>

#include "engine/render/particles/particle_system_component.h"
#include "enemies/range_enemy_bullet.h"
#include "player/lean_collider_damage.h"
#include "npc_fixture.h"

namespace kestro {
namespace {

using testing::NpcTest;

class AttackTest : public NpcTest {};

// The distances lie on both sides of the limit: 14 m is still in range and 17 m is not. At a yaw
// of 180 the NPC already faces the player at the origin, so turning plays no part.
TEST_F(AttackTest, AZombieStrikesOnlyWithinItsShootRange) {
    const struct {
        float distance;
        bool strikes;
    } cases[] = {{10.0f, true}, {14.0f, true}, {17.0f, false}};
    BuildLevel();
    for (const auto& c : cases) {
        AI& npc = MakeNpc({0.0f, 0.0f, c.distance}, 180.0f, [](AI& brain, NPCAttack& attack) {
            brain.runSpeed = 0.01f;  // stays where it is put
            brain.walkSpeed = 0.01f;
            attack.inaccuracy = 0.0f;
        });
        Run(3.0f);
        EXPECT_EQ(npc.attackTime > 0.0f, c.strikes) << c.distance;  // each strike holds the pose
        // The old NPC has to be gone before the next is placed on the same line to the player.
        engine::Destroy(&npc.Object());
        Run(0.1f);
    }
}

// From z = 10 the player lies at a yaw of 180, so a start at 250 leaves 70 degrees to turn. After
// 0.4 s the strike must still be held back; 3 s later it must have happened.
TEST_F(AttackTest, AStrikeWaitsUntilTheZombieFacesThePlayer) {
    BuildLevel();
    AI& npc = MakeNpc({0.0f, 0.0f, 10.0f}, 250.0f, [](AI& brain, NPCAttack&) {
        brain.runSpeed = 0.01f;
        brain.walkSpeed = 0.01f;
        brain.attackedTime = 0.0f;  // just hit: it sees the player behind it
    });
    Run(1.2f);
    npc.target = player_object_->GetTransform();
    Run(0.4f);
    EXPECT_LT(npc.attackTime, 0.0f);  // still turning
    Run(3.0f);
    EXPECT_GT(npc.attackTime, 0.0f);
}

// Extras are drawn from 0 up to but not including randomShots, so 3 and 3 give 3 to 5 shots. A
// burst of one gets no extras, whatever randomShots says.
TEST_F(AttackTest, ABurstHasItsShotsAndItsDrawnExtras) {
    const struct {
        int burstShots, randomShots, fewest, most;
    } cases[] = {{3, 3, 3, 5}, {1, 3, 1, 1}};
    BuildLevel();
    for (const auto& c : cases) {
        AI& npc = MakeNpc({0.0f, 0.0f, 2.0f}, 180.0f, [&](AI& brain, NPCAttack& attack) {
            brain.isStop = true;  // the test fires, not the brain
            attack.burstShots = c.burstShots;
            attack.randomShots = c.randomShots;
            attack.damage = 1.0f;
        });
        npc.target = player_object_->GetTransform();
        // The brain is stopped and won't keep its target up to date, so the test supplies both the
        // target and the point last seen.
        npc.lastVisibleTargetPosition = npc.PlayerEyePosition();
        for (int burst = 0; burst < 8; ++burst) {
            // Health is refilled before each burst, so the loss belongs to that burst alone and
            // the player survives all eight.
            player_->hitPoints = 100.0f;
            npc.NPCAttackComponent->Fire();
            Run(1.0f);
            const float lost = 100.0f - player_->hitPoints;  // 1 to 2 a shot
            // Shots deal 1 to 2 at a damage of 1, so a burst of 3 to 5 costs between 3 and 10, and
            // a single shot between 1 and 2.
            EXPECT_GE(lost, float(c.fewest) * 1.0f - 0.001f);
            EXPECT_LE(lost, float(c.most) * 2.0f + 0.001f);
            if (c.burstShots == 1) {
                EXPECT_LE(lost, 2.0f + 0.001f);
            }
        }
        engine::Destroy(&npc.Object());
        Run(0.1f);
    }
}

TEST_F(AttackTest, AShotDealsDamageToTwiceDamageToWhatItHits) {
    BuildLevel();
    AI& npc = MakeNpc({0.0f, 0.0f, 2.0f}, 180.0f, [](AI& brain, NPCAttack&) { brain.isStop = true; });
    npc.target = player_object_->GetTransform();
    npc.lastVisibleTargetPosition = npc.PlayerEyePosition();
    // The damage is drawn anew for each shot, so twenty shots sample the range from 10 to 20.
    for (int shot = 0; shot < 20; ++shot) {
        player_->hitPoints = 100.0f;
        npc.NPCAttackComponent->FireOneShot();
        EXPECT_GE(npc.NPCAttackComponent->damageAmt, 10.0f);
        EXPECT_LE(npc.NPCAttackComponent->damageAmt, 20.0f);
        // No frame runs in between: FireOneShot must hit at once, and the player must lose exactly
        // the amount drawn.
        EXPECT_FLOAT_EQ(player_->hitPoints, 100.0f - npc.NPCAttackComponent->damageAmt);
    }
}

// The collider stands 1.5 m to the player's side, between the player and the NPC. It has no health
// of its own; LeanColliderDamage hands the hit on to the player it is given.
TEST_F(AttackTest, ABiteOnTheLeanColliderHurtsThePlayer) {
    BuildLevel();
    engine::SceneObject& lean = world_.CreateObject("Lean");
    // Layer 20 is one of those a shot can damage.
    lean.SetLayer(20);
    lean.GetTransform().SetPosition({1.5f, 1.2f, 0.0f});
    auto& collider = lean.AddComponent<engine::CapsuleCollider>();
    collider.radius = 0.3f;
    lean.AddComponent<LeanColliderDamage>().FPSPlayerComponent = player_;
    world_.Step(kFrame);
    AI& npc = MakeNpc({3.5f, 0.0f, 0.0f}, 270.0f, [](AI& brain, NPCAttack&) { brain.isStop = true; });
    npc.target = lean.GetTransform();
    npc.lastVisibleTargetPosition = lean.GetTransform().Position();
    npc.NPCAttackComponent->FireOneShot();
    EXPECT_TRUE(npc.NPCAttackComponent->hitObject);
    EXPECT_LT(player_->hitPoints, 100.0f);
}

// The second hit comes at 0.3 s. At 0.6 s the first reaction would be over, but the restarted one
// still runs; at 0.9 s, 0.6 s after the last hit, it has ended.
TEST_F(AttackTest, HitsInARowMakeOneReactionThatEndsHalfASecondAfterTheLast) {
    BuildLevel();
    AI& npc = MakeNpc({0.0f, 0.0f, 20.0f}, 0.0f, [](AI& brain, NPCAttack&) { brain.isStop = true; });
    npc.speedAmt = 4.0f;
    npc.HitReact();
    Run(0.3f);
    npc.HitReact();  // restarts the one reaction
    Run(0.3f);
    EXPECT_TRUE(npc.isHitReaction);
    Run(0.3f);
    EXPECT_FALSE(npc.isHitReaction);
    npc.speedAmt = 4.0f;
    // Another hit after the end shows that a finished reaction can start afresh and ends on time
    // again.
    npc.HitReact();
    Run(0.6f);
    EXPECT_FALSE(npc.isHitReaction);
}

TEST_F(AttackTest, StandingInAVomitStreamForTenSecondsCostsFourHits) {
    BuildLevel();
    engine::SceneObject& stream = world_.CreateObject("Vomit");
    // The stream itself doesn't play, so the collisions come from the loop below alone.
    stream.AddComponent<engine::ParticleSystemComponent>().play_on_awake = false;
    RangeEnemyBullet& bullet = stream.AddComponent<RangeEnemyBullet>();
    world_.Step(kFrame);
    const engine::Ref<engine::Collider> capsule(capsule_);
    int hits = 0;
    for (float t = 0.0f; t < 10.0f; t += kFrame) {
        // Collisions are reported every frame, but the bullet spaces out its damage. With health
        // back at 100 each time, any drop marks one hit.
        player_->hitPoints = 100.0f;
        bullet.OnParticleCollision(capsule);
        if (player_->hitPoints < 100.0f) ++hits;
        world_.Step(kFrame);
    }
    EXPECT_EQ(hits, 4);
}

}  // namespace
}  // namespace kestro
