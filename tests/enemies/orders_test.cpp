// The ally orders, the lead chain and the register's bulk operations.
#include <gtest/gtest.h>

#include "engine/audio/clip_generator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "enemies/move_trigger.h"
#include "enemies/trigger_to_attack.h"
#include "npc_fixture.h"

namespace kestro {
namespace {

using testing::NpcTest;

// One second of sound: the tests below depend on the joke outlasting a 0.6 s wait.
AI::Clip Tone(const char* name) {
    return engine::AudioClipAsset::Make(engine::GenerateTone(name, 440.0f, {.seconds = 1.0, .sample_rate = 8000}));
}

class OrdersTest : public NpcTest {
protected:
    // An ally 3 m in front of the origin, turned to face it. Both follow clips are the same tone,
    // so a test can compare with followFx1 whichever of the two gets played.
    AI& Ally() {
        return MakeNpc({0.0f, 0.0f, 3.0f}, 180.0f, [](AI& brain, NPCAttack&) {
            brain.factionNum = 1;
            brain.followOnUse = true;
            brain.followFx1 = brain.followFx2 = Tone("follow");
            brain.stayFx2 = Tone("stay");
            brain.jokeFx = Tone("joke");
        });
    }
};

// Each gap counts from the previous use, but the half second counts from the last accepted one.
// The use at 0.3 s is refused and following stays on; the next comes 0.6 s after the first and
// switches it off. A refused use therefore does not restart the wait.
TEST_F(OrdersTest, UsesToggleFollowingOncePerHalfSecond) {
    BuildLevel();
    AI& ally = Ally();
    Run(1.0f);
    const struct {
        float after;  // seconds after the previous use
        bool following;
    } uses[] = {{0.0f, true}, {0.3f, true}, {0.3f, false}, {0.6f, true}};
    for (const auto& use : uses) {
        Run(use.after);
        ally.CommandNPC();
        EXPECT_EQ(ally.followPlayer, use.following) << use.after;
    }
    // The last accepted use switched following on, so the follow clip is the latest one set.
    EXPECT_EQ(ally.vocalFx->clip, ally.followFx1);
}

TEST_F(OrdersTest, ThirtyFourQuickUsesTellTheJokeOnceAndAPauseResetsTheCount) {
    BuildLevel();
    AI& ally = Ally();
    Run(3.0f);
    // Uses 0.2 s apart stay inside the half second that keeps a run of quick uses alive. All 33
    // count, even those too early to toggle following.
    for (int i = 0; i < 33; ++i) {
        ally.CommandNPC();
        Run(0.2f);
    }
    EXPECT_EQ(ally.jokeCount, 33);
    // The 34th use starts the joke, puts the count back to zero and stores the current time in
    // jokePlaying.
    ally.CommandNPC();
    EXPECT_EQ(ally.jokeCount, 0);
    EXPECT_EQ(ally.vocalFx->clip, ally.jokeFx);
    EXPECT_NEAR(ally.jokePlaying, Now(), 0.001f);
    // While the joke plays a toggle goes on silently.
    const bool following = ally.followPlayer;
    // 0.6 s is long enough for the next toggle to be accepted, yet still within the one-second
    // joke clip.
    Run(0.6f);
    ally.CommandNPC();
    EXPECT_NE(ally.followPlayer, following);
    EXPECT_EQ(ally.vocalFx->clip, ally.jokeFx);
    // Follows at once, so the pause after it has a run of quick uses to break.
    ally.CommandNPC();
    Run(0.6f);
    ally.CommandNPC();
    EXPECT_EQ(ally.jokeCount, 0);  // more than 0.5 s after the last: not counted
}

TEST_F(OrdersTest, AZombieThePlayerUsesDoesNotAnswer) {
    BuildLevel();
    // followOnUse is set and the faction stays at MakeNpc's 2, so the refusal cannot come from a
    // missing follow flag.
    AI& zombie = MakeNpc({0.0f, 0.0f, 3.0f}, 180.0f, [](AI& brain, NPCAttack&) { brain.followOnUse = true; });
    zombie.CommandNPC();
    EXPECT_FALSE(zombie.followPlayer);
}

TEST_F(OrdersTest, TheGroupOrderSendsFollowingAlliesAndTheyKeepToTheSpot) {
    BuildLevel();
    registry_->OnStart();
    std::vector<AI*> allies;
    for (int i = 0; i < 3; ++i) {
        AI& ally = MakeNpc({float(i) * 2.0f - 2.0f, 0.0f, 4.0f}, 0.0f, 1);
        ally.followPlayer = true;
        allies.push_back(&ally);
    }
    AI& zombie = MakeNpc({0.0f, 0.0f, 40.0f}, 0.0f, 2);
    Run(1.0f);
    // Only the allies were told to follow. The zombie 40 m out is in the registry too and must not
    // pick up the order.
    registry_->MoveFolowingNpcs({10.0f, 0.0f, 10.0f});
    EXPECT_FALSE(zombie.orderedMove);
    // The farthest ally starts at x -2, z 4, about 13.4 m from the spot. The 3 m allowance leaves
    // room for three bodies gathering round one point.
    Run(6.0f);
    for (AI* ally : allies) {
        EXPECT_TRUE(ally->orderedMove);
        EXPECT_FALSE(ally->followPlayer);
        EXPECT_LT(glm::distance(ally->GetTransform().Position(), engine::Vector3(10.0f, 0.0f, 10.0f)), 3.0f);
    }
}

// The "Enemy" tag decides who is destroyed, not the faction: the tagged NPC goes, the untagged one
// lives on, and the registry's list ends up empty either way.
TEST_F(OrdersTest, RemovingAllEnemiesLeavesUntaggedNpcsAliveButUnregistered) {
    BuildLevel();
    AI& enemy = MakeNpc({0.0f, 0.0f, 20.0f});
    enemy.Object().SetTag("Enemy");
    AI& friendly = MakeNpc({4.0f, 0.0f, 20.0f}, 0.0f, 1);
    Run(0.1f);
    ASSERT_EQ(registry_->Npcs.size(), 2u);
    // The Ref turns false when its object is destroyed. The plain reference enemy must not be used
    // after the removal.
    const engine::Ref<AI> gone(enemy);
    registry_->UnregisterAllNpc();
    Run(0.1f);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(friendly.Enabled());
    EXPECT_TRUE(registry_->Npcs.empty());
}

TEST_F(OrdersTest, ALeadChainWalksItsNpcOneLinkAtATime) {
    // The player starts far from all three trigger boxes, so no link fires before the test moves
    // him.
    BuildLevel({0.0f, 0.0f, -30.0f});
    AI& lead = MakeNpc({0.0f, 0.0f, 0.0f}, 0.0f, 1);
    const engine::Vector3 points[] = {{0, 0, 6}, {6, 0, 6}, {6, 0, 12}};
    std::vector<MoveTrigger*> links;
    world_.BeginConstruction();
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& link = world_.CreateObject("Link");
        // Each link after the first stands where the previous one sends the NPC: link 1 at {0, 0,
        // 6}, link 2 at {6, 0, 6}. The first waits at z -4, where the player is placed later.
        link.GetTransform().SetPosition(i == 0 ? engine::Vector3(0, 1, -4) : points[i - 1]);
        auto& box = link.AddComponent<engine::BoxCollider>();
        box.size = {3.0f, 3.0f, 3.0f};
        box.is_trigger = true;
        MoveTrigger& trigger = link.AddComponent<MoveTrigger>();
        trigger.npcToMove = lead;
        trigger.runToGoal = true;
        trigger.isStartingTrigger = i == 0;
        trigger.movePosition = world_.CreateObject("Point").GetTransform();
        trigger.movePosition->SetPosition(points[i]);
        links.push_back(&trigger);
    }
    // Joined before EndConstruction, so each link knows its successor when it starts. Afterwards
    // only the starting link is active; the others wait to be switched on by the one before.
    links[0]->nextMoveTrigger = *links[1];
    links[1]->nextMoveTrigger = *links[2];
    world_.EndConstruction();
    Run(0.1f);
    EXPECT_TRUE(links[0]->Object().ActiveSelf());
    EXPECT_FALSE(links[1]->Object().ActiveSelf());
    EXPECT_TRUE(lead.leadPlayer);
    // Puts the player inside the first link's box, which sends the lead off and activates the next
    // link.
    PlacePlayer({0.0f, 0.0f, -4.0f});
    Run(0.2f);
    EXPECT_TRUE(lead.followed);
    EXPECT_TRUE(links[1]->Object().ActiveSelf());
    // The lead has 6 m to go to the first point. Once it is there, the used link is inactive and
    // followed is false again.
    Run(5.0f);
    EXPECT_LT(glm::distance(lead.GetTransform().Position(), points[0]), 2.5f);
    EXPECT_FALSE(links[0]->Object().ActiveSelf());
    EXPECT_FALSE(lead.followed);
}

TEST_F(OrdersTest, TheAmbushWakesItsBlindNpcOnceAndSurvivesItsNpcGone) {
    BuildLevel({0.0f, 0.0f, -30.0f});
    // isStop is set before the brain is switched on, so the NPC holds still from its first frame
    // until the ambush clears the flag.
    AI& blind = MakeNpc({0.0f, 0.0f, 20.0f}, 0.0f, [](AI& brain, NPCAttack&) { brain.isStop = true; });
    engine::SceneObject& trigger = world_.CreateObject("Ambush");
    trigger.GetTransform().SetPosition({0.0f, 1.0f, -10.0f});
    auto& box = trigger.AddComponent<engine::BoxCollider>();
    box.size = {4.0f, 4.0f, 4.0f};
    box.is_trigger = true;
    TriggerToAttack& ambush = trigger.AddComponent<TriggerToAttack>();
    ambush.ai = blind;
    Run(0.1f);
    // The box reaches from z -12 to -8, so this move puts the player in its middle.
    PlacePlayer({0.0f, 0.0f, -10.0f});
    Run(0.1f);
    EXPECT_TRUE(blind.huntPlayer);
    EXPECT_FALSE(blind.isStop);
    // With its collider off the trigger cannot be entered again, which is what makes the ambush
    // fire once.
    EXPECT_FALSE(box.Enabled());
    // The ambush still holds its Ref to the destroyed NPC, so the direct Attack call below has to
    // cope with an empty one.
    engine::Destroy(&blind.Object());
    Run(0.1f);
    ambush.Attack();  // its NPC is gone: nothing to wake
}

}  // namespace
}  // namespace kestro
