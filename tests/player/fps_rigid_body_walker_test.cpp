// The walker on real physics: speeds, stamina and its bar, falls, drowning,
// the ledge triggers, and a walker missing its parts.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_service.h"
#include "engine/audio/clip_generator.h"
#include "engine/core/log.h"
#include "player/edge_climb_trigger.h"
#include "player/water_zone.h"
#include "player_fixture.h"

namespace kestro {
namespace {

using testing::PlayerTest;

class WalkerTest : public PlayerTest {
protected:
    // Ground speed over `seconds`, after a moment to get going.
    float MeasuredSpeed(float seconds) {
        // The first half second is left out of the average but still passes in the world, so
        // stamina drains during it too. Height is dropped below, so that a small rise or fall does
        // not count as speed.
        Run(0.5f);
        const engine::Vector3 from = Feet();
        Run(seconds);
        const engine::Vector3 to = Feet();
        return glm::length(engine::Vector3(to.x - from.x, 0.0f, to.z - from.z)) / seconds;
    }
};

TEST_F(WalkerTest, WalksAndSprintsAtItsSpeedsAndSprintDrainsStamina) {
    BuildPlayer();
    input_->moveY = 1.0f;
    EXPECT_NEAR(MeasuredSpeed(2.0f), walker_->walkSpeed, walker_->walkSpeed * 0.02f);
    EXPECT_GT(Feet().z, 0.0f) << "forward is the player's forward";
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(walker_->staminaForSprintAmt, 15.0f);

    input_->sprintHold = true;
    const float speed = MeasuredSpeed(2.0f);
    EXPECT_NEAR(speed, walker_->sprintSpeed, walker_->sprintSpeed * 0.02f);
    // Sprinting costs 1 stamina a second, and MeasuredSpeed(2) runs for 2.5 s in all, so 15 falls
    // to 12.5. The bar shows the amount as a share of 15.
    EXPECT_NEAR(walker_->staminaForSprintAmt, 15.0f - 2.5f, 0.05f);
    EXPECT_NEAR(stamina_->FillAmount(), walker_->staminaForSprintAmt / 15.0f, 1e-4f);
    EXPECT_TRUE(walker_->canRun);

    input_->sprintHold = false;
    Run(2.0f);
    EXPECT_NEAR(walker_->staminaForSprintAmt, 12.5f + 2.0f * walker_->staminaRecoveryRate, 0.05f);
    EXPECT_FALSE(walker_->sprintActive);
    EXPECT_GT(walker_->sprintStopTime, 0.0f);
}

TEST_F(WalkerTest, StepsSoundEveryIntervalOnSurfacesWithClips) {
    // The box reaches from z -1 to 9 and its top lies at 0.01, which is why the player is built at
    // that height.
    Box("Gravel", {0.0f, 0.0f, 4.0f}, {4.0f, 0.02f, 10.0f}).Object().SetTag("Dirt");
    BuildPlayer({0.0f, 0.01f, 0.0f});
    // At 0.3 s the clip is short enough that the last step on the gravel has died away by the
    // second check. 2.4 m in 0.6 s is 4 m/s, so 3.6 s brings the player to about 14 m, well past
    // the gravel.
    walker_->footSteps = {{"Dirt", {engine::AudioClipAsset::Make(engine::GenerateTone(
                                        "step", 200.0f, {.seconds = 0.3, .sample_rate = 8000}))}}};
    auto* audio = world_.GetService<engine::AudioService>();
    input_->moveY = 1.0f;
    Run(0.6f);  // 2.4 m: the first step
    EXPECT_EQ(audio->OneShots().BusyCount(), 1);
    Run(3.0f);  // off the gravel at 9 m, on along the untagged floor
    EXPECT_EQ(audio->OneShots().BusyCount(), 0);
    EXPECT_GT(Feet().z, 13.0f);
}

TEST_F(WalkerTest, ABadlyInjuredPlayerSprintsOneThirdOfTheBarAndCatchesHisBreathOnce) {
    BuildPlayer();
    const auto clip = [](const char* name) {
        // The breath lasts 3 s, so it is still sounding at both checks below, and a second start
        // would show as a count of 2.
        return engine::AudioClipAsset::Make(engine::GenerateTone(name, 300.0f, {.seconds = 3.0, .sample_rate = 8000}));
    };
    player_->catchBreath = clip("breath");
    player_->catchBreath_injured = clip("breath injured");
    // 100 - 85 leaves 15 health, below the injury limit of 20, so the sprint stamina drops from 15
    // to 5. At 1 a second it is used up after about 5 s, before the checks at 5.6 s.
    player_->ApplyDamage(85, nullptr, false, false);
    EXPECT_FLOAT_EQ(walker_->staminaForSprint, 5.0f);
    input_->moveY = 1.0f;
    input_->sprintHold = true;
    Run(0.1f);
    EXPECT_LE(stamina_->FillAmount(), 1.0f / 3.0f + 1e-4f);
    Run(5.5f);
    EXPECT_LT(walker_->staminaForSprintAmt, 1.0f);
    EXPECT_FALSE(walker_->sprintActive) << "winded: no sprint until the bar is full again";
    EXPECT_TRUE(walker_->breathFxState);
    auto* audio = world_.GetService<engine::AudioService>();
    EXPECT_EQ(audio->OneShots().BusyCount(), 1);
    Run(1.0f);
    EXPECT_EQ(audio->OneShots().BusyCount(), 1) << "played once";
}

TEST_F(WalkerTest, AFallHurtsByItsLengthUnlessTheMultiplierIsZero) {
    // The top of the box is at 3 + 6 / 2 = 6 m, where the player is built. Walking off it is a
    // fall of 6 m, which costs 6 x 5 = 30 health, or nothing with a multiplier of 0.
    Box("Ledge", {0.0f, 3.0f, 0.0f}, {2.0f, 6.0f, 2.0f});
    const struct {
        float multiplier;
        float health;
    } cases[] = {{5.0f, 100.0f - 6.0f * 5.0f}, {0.0f, 100.0f}};
    for (const auto& c : cases) {
        // Each row gets a new player, so its fall starts on top of the ledge again and with full
        // health.
        world_.Destroy(player_object_);
        Run(kFrame);
        BuildPlayer({0.0f, 6.0f, 0.0f});
        walker_->fallDamageMultiplier = c.multiplier;
        input_->moveY = 1.0f;
        Run(2.5f);
        EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
        EXPECT_NEAR(player_->hitPoints, c.health, 1.0f) << c.multiplier;
    }
}

TEST_F(WalkerTest, AStepDownDoesNotHurt) {
    // The top is 1 m above the floor. A drop this short must cost no health at all, so the damage
    // does not begin with the first centimetre of a fall.
    Box("Step", {0.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f});
    BuildPlayer({0.0f, 1.0f, 0.0f});
    input_->moveY = 1.0f;
    Run(1.5f);
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(player_->hitPoints, 100.0f);
}

TEST_F(WalkerTest, UnderWaterThePlayerIsDrowningAfterTwoThirdsOfHisBreathAndHurtEvery175Seconds) {
    Box("Pond", {0.0f, 2.0f, 0.0f}, {10.0f, 4.0f, 10.0f}, true).Object().AddComponent<WaterZone>();
    BuildPlayer();
    walker_->holdBreathDuration = 15.0f;
    walker_->drownDamage = 7.0f;
    Run(0.2f);
    ASSERT_TRUE(walker_->holdingBreath);
    // The dive starts at some point within the first 0.2 s, so the marks are counted from the
    // walker's own start time.
    const double dive = walker_->diveStartTime;
    // Runs to a time measured from the dive and not from the last mark, so frame rounding does not
    // add up from row to row.
    const auto at = [&](double t) { Run(static_cast<float>(dive + t - world_.GetTime().time)); };
    const struct {
        double time;
        bool drowning;
        // The marks lie on both sides of each change. Drowning starts at 15 x 2/3 = 10 s, the
        // first 7 damage comes at 15 s, and the next at 16.75 s and 18.5 s.
        float health;
    } marks[] = {{9.9, false, 100}, {10.1, true, 100}, {14.9, true, 100}, {15.1, true, 93},
                 {16.7, true, 93},  {16.85, true, 86}, {18.45, true, 86}, {18.65, true, 79}};
    for (const auto& m : marks) {
        at(m.time);
        EXPECT_EQ(walker_->drowning, m.drowning) << m.time;
        EXPECT_FLOAT_EQ(player_->hitPoints, m.health) << m.time;
    }
}

TEST_F(WalkerTest, KeepForwardEdgeWalksThePlayerOnlyWhileHeIsInside) {
    // The trigger reaches from z -1 to 5, so the player starts inside it and is walked out at the
    // far end with no input held.
    auto& edge = Box("Edge", {0.0f, 1.0f, 2.0f}, {2.0f, 2.0f, 6.0f}, true).Object().AddComponent<KeepForwardEdge>();
    BuildPlayer();
    Run(0.5f);
    EXPECT_TRUE(walker_->isActivekeepGoingForward);
    EXPECT_GT(Feet().z, 1.0f) << "walked with no input";
    Run(1.5f);
    EXPECT_FALSE(walker_->isActivekeepGoingForward);
    const float left_at = Feet().z;
    EXPECT_LT(left_at, 5.4f + 0.2f);
    Run(0.5f);
    EXPECT_NEAR(Feet().z, left_at, 0.01f) << "stopped at once";
    // The trigger keeps its reference to the player after he has left.
    EXPECT_TRUE(edge.playerObj);
}

TEST_F(WalkerTest, AnEdgeTriggerLiftsThePlayerOntoTheLedgeAndRestsTheSecondEdgeWhileHeClimbs) {
    // The ledge fills z 1 to 3 and its top is at 2 m. The trigger stands before its face, from z
    // -0.1 to 1.1, so the player is inside it from the start. The second edge is 10 m off to the
    // side, where he cannot touch it, and is watched for being switched off and on.
    Box("Ledge", {0.0f, 1.0f, 2.0f}, {4.0f, 2.0f, 2.0f});
    engine::BoxCollider& second = Box("Edge 2", {10.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
    auto& edge = Box("Edge", {0.0f, 1.1f, 0.5f}, {2.0f, 2.2f, 1.2f}, true).Object().AddComponent<EdgeClimbTrigger>();
    edge.hasAnotherEdge = true;
    edge.edge2 = second;
    BuildPlayer();
    input_->moveY = 1.0f;
    Run(0.3f);
    EXPECT_TRUE(walker_->climbing);
    EXPECT_GT(Feet().y, 0.9f);
    // The capsule is shortened to 1 m for the climb and must be back at standing height once he is
    // on the ledge.
    EXPECT_NEAR(capsule_->height, 1.0f, 1e-4f);
    EXPECT_FALSE(second.Enabled());
    Run(0.6f);
    input_->moveY = 0.0f;
    Run(0.5f);
    EXPECT_FALSE(walker_->climbing);
    EXPECT_NEAR(Feet().y, 2.0f, 0.05f) << "stands on the ledge";
    EXPECT_NEAR(capsule_->height, walker_->standingHeight, 1e-4f);
    EXPECT_FALSE(second.Enabled()) << "rests 1.5 s from the last step inside";
    Run(1.0f);
    EXPECT_TRUE(second.Enabled());
}

TEST_F(WalkerTest, AWalkerWithoutItsCapsuleOrCameraSaysSoOnceAndTheLevelGoesOn) {
    const struct {
        const char* missing;
        // The functions read the fixture's members when they are called, so the capsule destroyed
        // is the one built for that row.
        std::function<void()> take_away;
    } cases[] = {
        {"character controller", [this] { world_.Destroy(capsule_); }},
        {"camera", [this] { camera_->SetTag("Untagged"); }},
    };
    for (const auto& c : cases) {
        // A new capture for each row keeps the counts apart. The half second below spans many
        // frames, so a message repeated each frame would push the count above 1.
        engine::LogCapture log;
        world_.Destroy(player_object_);
        Run(kFrame);
        // The camera row takes this tag away, so it is put back before a player is built.
        camera_->SetTag("MainCamera");
        BuildPlayer();
        c.take_away();
        input_->moveY = 1.0f;
        Run(0.5f);
        const std::string line =
            std::string("FPSRigidBodyWalker on 'Player' has no ") + c.missing + "; the player cannot move";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, line)) << c.missing;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.missing;
        EXPECT_NEAR(Feet().z, 0.0f, 0.1f) << "at most the frame before the capsule went";
        // Without a working walker the player's health must still take hits.
        player_->ApplyDamage(10, nullptr, false, false);
        EXPECT_FLOAT_EQ(player_->hitPoints, 90.0f);
    }
}

}  // namespace
}  // namespace kestro
