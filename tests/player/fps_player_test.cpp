// The player's vitals: hits, blocks, pain, the view kick, healing, hunger,
// thirst and the death road.
#include <gtest/gtest.h>

#include "engine/audio/audio_clip_asset.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/clip_generator.h"
#include "engine/input/touch_button.h"
#include "player/lean_collider_damage.h"
#include "player/weapon_behavior.h"
#include "player_fixture.h"

namespace kestro {
namespace {

using testing::PlayerTest;

// With less than 40 health left the clip is Big for both kinds of hit, which is why a melee hit of
// 5 gives Big at 39.9. From 40 up a ranged hit gives Vomit, while a melee hit gives Little up to
// 30 damage and Big at 31.
TEST(PainRuleTest, TheHitAndWhatIsLeftChooseTheClip) {
    const struct {
        float damage;
        bool melee;
        float health_after;
        PainKind pain;
    } cases[] = {
        {10, true, 90, PainKind::Little},  {10, false, 90, PainKind::Vomit}, {31, true, 69, PainKind::Big},
        {30, true, 70, PainKind::Little},  {5, false, 39, PainKind::Big},    {5, true, 39.9f, PainKind::Big},
        {30, false, 40, PainKind::Vomit},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PainFor(c.damage, c.melee, c.health_after), c.pain) << c.damage << (c.melee ? " melee" : " ranged");
}

// The second row fixes the plain kick amount: 0.016 / 0.1 = 0.16, ten times the frame time passed
// in. Zooming without a block makes it three times as large. A damage of 10 would give 62.5 and is
// cut to 0.15, while a blocked 40 gives 0.025, a divisor of 1600.
TEST(ViewKickTest, FactorIsTheDamageOverTheKickAmountClampedTo015) {
    const struct {
        float damage;
        bool blocked, zoomed_without_block;
        float factor;
    } cases[] = {
        {10, false, false, 0.15f}, {0.016f, false, false, 0.1f}, {0.016f, false, true, 0.1f / 3},
        {40, true, false, 0.025f}, {0, false, false, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ViewKickFactor(c.damage, c.blocked, c.zoomed_without_block, 0.016f), c.factor, 1e-5f) << c.damage;
}

class VitalsTest : public PlayerTest {
protected:
    // Makes a tone of 0.4 s, long enough to be still playing when a test counts the sounds right
    // after a hit.
    static engine::AssetRef<engine::AudioClipAsset> Clip(const char* name) {
        return engine::AudioClipAsset::Make(engine::GenerateTone(name, 440.0f, {.seconds = 0.4, .sample_rate = 8000}));
    }

    // Has to run before a test touches the player, since BuildPlayer creates it. Things the player
    // should find at its start, such as the hub's run button, are set up before this call.
    void Build() {
        BuildPlayer();
        player_->painLittle = {Clip("little 1"), Clip("little 2")};
        player_->painBig = {Clip("big 1"), Clip("big 2")};
        player_->paintVomiti = Clip("vomit");
    }

    engine::SceneObject& Attacker(const engine::Vector3& where) {
        engine::SceneObject& object = world_.CreateObject("Zombie");
        object.GetTransform().SetPosition(where);
        return object;
    }

    // Counts the one-shots sounding at this moment on the source for the player's other effects,
    // so a clip that has ended no longer counts.
    int PainsPlaying() {
        return world_.GetService<engine::AudioService>()->Server().PlayingOneShots(otherfx_->ServerSource());
    }

    int MarkersShown() const {
        int shown = 0;
        for (const auto& marker : hub_->posDetectorEnemy) shown += marker->Object().ActiveSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(VitalsTest, AHitOfTenLeavesNinetyWithBloodPainArrowsAndAKick) {
    Build();
    const engine::Quaternion view = camera_->GetTransform().LocalRotation();
    // The attacker stands ahead and to one side, so two direction markers light up instead of one.
    engine::SceneObject& zombie = Attacker({1, 0, 3});
    player_->ApplyDamage(10, &zombie.GetTransform(), true, false);
    EXPECT_FLOAT_EQ(player_->hitPoints, 90);
    EXPECT_EQ(PainsPlaying(), 1);
    EXPECT_EQ(MarkersShown(), 2);
    EXPECT_GT(engine::Angle(view, camera_->GetTransform().LocalRotation()), 0.5f);
    // gotHitTimer is a moment in world time and not a countdown: it lies at least 0.5 s ahead of
    // the hit. The second hit below comes 0.1 s later, so it takes health but must leave this
    // moment as it is.
    const float pain_until = player_->gotHitTimer;
    EXPECT_GE(pain_until - world_.GetTime().time, 0.5f - 1e-4f);
    Run(0.1f);
    EXPECT_GT(blood_->color.a, 0.0f);
    EXPECT_FLOAT_EQ(blood_->color.r, 1.0f);

    // A second hit within 0.5 s hurts but says nothing.
    player_->ApplyDamage(10, nullptr, false, false);
    EXPECT_FLOAT_EQ(player_->hitPoints, 80);
    EXPECT_FLOAT_EQ(player_->gotHitTimer, pain_until);
}

TEST_F(VitalsTest, AZoomedBlockingWeaponStopsAHitFromTheFrontButNotFromBehind) {
    Build();
    auto& weapon = world_.CreateObject("Axe").AddComponent<WeaponBehavior>();
    weapon.zoomIsBlock = true;
    // A block takes off three quarters: 40 x 0.25 = 10, which leaves 90. The same hit from behind
    // counts in full and leaves 60.
    weapon.blockDefenseAmt = 0.75f;
    weapon.blockCoverage = 0.5f;
    weapon.blockSound = Clip("block");
    player_->WeaponBehaviorComponent = weapon;
    const struct {
        engine::Vector3 attacker;
        float health;
        bool blood;
    } cases[] = {{{0, 0, 3}, 90, false}, {{0, 0, -3}, 60, true}};
    for (const auto& c : cases) {
        player_->hitPoints = 100;
        // Starts each row with no pain pending, so a value above 0 after the hit means that this
        // hit caused pain.
        player_->gotHitTimer = -1;
        player_->zoomed = true;
        blood_->color.a = 0;
        Run(1.0f);
        player_->ApplyDamage(40, &Attacker(c.attacker).GetTransform(), true, false);
        Run(0.1f);
        EXPECT_FLOAT_EQ(player_->hitPoints, c.health) << c.attacker.z;
        EXPECT_EQ(blood_->color.a > 0, c.blood) << c.attacker.z;
        EXPECT_EQ(player_->gotHitTimer > 0, c.blood) << "pain only when not blocked";
        EXPECT_TRUE(player_->blockState == false) << "a weapon that keeps its block drops the state";
    }
}

TEST_F(VitalsTest, BelowOneHealthHitsAreIgnored) {
    Build();
    player_->hitPoints = 0.5f;
    player_->ApplyDamage(10, nullptr, false, false);
    EXPECT_FLOAT_EQ(player_->hitPoints, 0.5f);
    // With this off the ignored hit still brings the shown health from 0.5 down to 0, but it does
    // not count as a death.
    player_->showHpUnderZero = false;
    player_->ApplyDamage(10, nullptr, false, false);
    EXPECT_FLOAT_EQ(player_->hitPoints, 0.0f);
    EXPECT_EQ(driver_->deaths, 0);
}

// Falling to 19 sets the mark and cuts the sprint stamina from 15 to 5. Healing to exactly 20
// changes neither, and 21 brings both back.
TEST_F(VitalsTest, TheInjuredMarkFollowsHealthBelowAndAbove20) {
    Build();
    player_->hitPoints = 25;
    const struct {
        float change;
        float health;
        bool injured;
        float stamina;
    } steps[] = {{-6, 19, true, 5}, {1, 20, true, 5}, {1, 21, false, 15}};
    for (const auto& s : steps) {
        // A negative change is dealt as a hit of that size and a positive one is given as healing.
        if (s.change < 0)
            player_->ApplyDamage(-s.change, nullptr, false, false);
        else
            player_->HealPlayer(s.change, false);
        EXPECT_FLOAT_EQ(player_->hitPoints, s.health);
        EXPECT_EQ(walker_->isBadlyInjured(), s.injured) << s.health;
        EXPECT_FLOAT_EQ(walker_->staminaForSprint, s.stamina) << s.health;
    }
}

TEST_F(VitalsTest, HealingStopsAtTheCapAndThirstAtZero) {
    Build();
    player_->hitPoints = 80;
    // 80 + 30 would be 110 and stops at 100. Likewise thirst of 25 less 40 would be -15 and stops
    // at 0.
    player_->HealPlayer(30, false);
    EXPECT_FLOAT_EQ(player_->hitPoints, 100);
    player_->thirstPoints = 25;
    player_->UpdateThirst(-40);
    EXPECT_FLOAT_EQ(player_->thirstPoints, 0);
}

TEST_F(VitalsTest, AStarvingPlayerLosesFiveEveryThreeSecondsAndDiesOnce) {
    Build();
    player_->usePlayerHunger = true;
    player_->hungerPoints = 100;
    player_->hitPoints = 7;
    // Starts both clocks now, so the first loss falls 3 s from here. The runs end at 3.05 s and
    // 6.05 s, just after a loss, which takes health from 7 to 2 and then to -3.
    player_->lastHungerTime = player_->lastStarveTime = static_cast<float>(world_.GetTime().time);
    Run(3.05f);
    EXPECT_FLOAT_EQ(player_->hitPoints, 2);
    Run(3.0f);
    EXPECT_FLOAT_EQ(player_->hitPoints, -3);
    EXPECT_EQ(driver_->deaths, 1);
    // Further ticks, a hit at 1 and the hub's death call end the level no second time.
    player_->Die();
    // Hits below 1 health are ignored, so health goes back to 1 to let this one through. The 6 s
    // after it leave time for two more starvation losses.
    player_->hitPoints = 1;
    player_->ApplyDamage(0, nullptr, false, false);
    Run(6.0f);
    EXPECT_EQ(driver_->deaths, 1);
}

TEST_F(VitalsTest, FullThirstDimsTheRunButtonAndHurtsNobody) {
    auto& run = world_.CreateObject("Run").AddComponent<engine::TouchButton>();
    hub_->runTouchButton = run;
    Build();
    player_->usePlayerThirst = true;
    player_->thirstPoints = 99;
    // One interval takes thirst from 99 to 100. Five more seconds must neither raise it further
    // nor cost health, and the button works again once thirst drops below full.
    player_->thirstInterval = 1;
    Run(1.1f);
    EXPECT_FLOAT_EQ(player_->thirstPoints, 100);
    EXPECT_FALSE(run.directly_pressable);
    Run(5.0f);
    EXPECT_FLOAT_EQ(player_->thirstPoints, 100);
    EXPECT_FLOAT_EQ(player_->hitPoints, 100);
    player_->UpdateThirst(-10);
    EXPECT_TRUE(run.directly_pressable);
}

TEST_F(VitalsTest, ARestartStopsThePlayerAndItsWeapon) {
    Build();
    auto& weapon = world_.CreateObject("Pistol").AddComponent<WeaponBehavior>();
    weapon.shooting = true;
    player_->WeaponBehaviorComponent = weapon;
    world_.GetTime().time_scale = 0.35f;
    input_->moveY = 1.0f;
    Run(0.2f);
    // The forward input is still held here and no frame runs after the call, so RestartMap itself
    // must clear the walker's input and set the time scale back to 1.
    player_->RestartMap();
    EXPECT_FLOAT_EQ(world_.GetTime().time_scale, 1.0f);
    EXPECT_TRUE(player_->restarting);
    EXPECT_FALSE(weapon.shooting);
    EXPECT_TRUE(walker_->cancelSprint);
    EXPECT_FLOAT_EQ(walker_->inputY, 0.0f);
}

TEST_F(VitalsTest, TheLeanColliderForwardsHitsToThePlayer) {
    Build();
    engine::SceneObject& lean = world_.CreateObject("Lean");
    auto& forward = lean.AddComponent<LeanColliderDamage>();
    // The test does not hand the player to the collider, so this frame gives the component its
    // start, in which it can find the player before the hit arrives.
    Run(kFrame);
    forward.ApplyDamage(15);
    EXPECT_FLOAT_EQ(player_->hitPoints, 85);
}

}  // namespace
}  // namespace kestro
