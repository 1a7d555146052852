// The health and thirst ring: fills, colours, the heartbeat and the fade.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_generator.h"
#include "game_flow/audio_manager.h"
#include "player_fixture.h"

namespace kestro {
namespace {

using testing::PlayerTest;

// Gives each test one fully wired ring under the HUD, with an audio source shared with the
// AudioManager. Tests change the player's vitals, let time run, then read the fills, colours and
// alpha from the ring's own images.
class RingTest : public PlayerTest {
protected:
    RingTest() {
        engine::Transform* hud = &hub_->HUD->GetTransform();
        // Every reference on the ring, the hub and the audio manager is filled in before
        // EndConstruction. The player is built next and Init is called last, because Init may draw
        // the vitals from the player.
        world_.BeginConstruction();
        engine::SceneObject& ring_object = world_.CreateObject("Ring", hud);
        ring_ = &ring_object.AddComponent<Health_circle>();
        const auto image = [&](const char* name) -> engine::Image& {
            return world_.CreateObject(name, &ring_object.GetTransform()).AddComponent<engine::Image>();
        };
        ring_->health_fill = image("Health");
        ring_->thirst_fill = image("Thirst");
        ring_->health_fill_Bg = image("HealthBg");
        ring_->thirst_fill_Bg = image("ThirstBg");
        ring_->heart_beat_clip = engine::AudioClipAsset::Make(
            engine::GenerateTone("heart", 60.0f, {.seconds = 0.3, .sample_rate = 8000}));
        hub_->health_circle = *ring_;
        engine::SceneObject& sound = world_.CreateObject("Sound", &hub_->Object().GetTransform());
        source_ = &sound.AddComponent<engine::AudioSource>();
        source_->play_on_awake = false;
        auto& audio = sound.AddComponent<AudioManager>();
        audio.asource = *source_;
        hub_->audioManager = audio;
        world_.EndConstruction();
        BuildPlayer();
        ring_->Init();
    }

    float Health() const { return ring_->health_fill->FillAmount(); }
    float Thirst() const { return ring_->thirst_fill->FillAmount(); }
    // The clip is compared as well, so another sound on the shared source does not count as a
    // beat. The tone lasts 0.3 s, so a test has to sample soon after a beat is due.
    bool Beating() const { return source_->IsPlaying() && source_->clip == ring_->heart_beat_clip; }

    Health_circle* ring_ = nullptr;
    engine::AudioSource* source_ = nullptr;
};

TEST_F(RingTest, TheHealthFillEasesTo80Then60AndKeepsTheFineColourAt60) {
    EXPECT_FLOAT_EQ(Health(), 1.0f);
    player_->ApplyDamage(20, nullptr, false, false);
    // Half a second in, the fill must lie strictly between its start of 1.0 and its target of 80 /
    // 100 = 0.8.
    Run(0.5f);
    EXPECT_LT(Health(), 0.99f);
    EXPECT_GT(Health(), 0.8f) << "eases, does not jump";
    Run(5.0f);
    EXPECT_NEAR(Health(), 0.80f, 0.005f);
    EXPECT_FLOAT_EQ(ring_->last_health, 80.0f);
    player_->ApplyDamage(20, nullptr, false, false);
    Run(6.0f);
    EXPECT_NEAR(Health(), 0.60f, 0.005f);
    EXPECT_EQ(ring_->health_fill->color, ring_->fine_color);
}

TEST_F(RingTest, ANewValueReplacesTheRunningFill) {
    // The first hit aims the fill at 0.6. The heal arrives while it is still moving and sets the
    // target to 60 + 30 = 90, so a first fill left running would pull the result away from 0.9.
    player_->ApplyDamage(40, nullptr, false, false);
    Run(0.5f);
    player_->HealPlayer(30, false);
    Run(6.0f);
    EXPECT_NEAR(Health(), 0.90f, 0.005f);
    EXPECT_FLOAT_EQ(ring_->current_health, 90.0f);
}

TEST_F(RingTest, TheColourFollowsTheBandsAndKeepsItAtTheirEdges) {
    const struct {
        float health;
        const engine::Color* colour;
    } steps[] = {{80, &ring_->fine_color},   {60, &ring_->fine_color},   {59.6f, &ring_->fine_color},
                 {59.4f, &ring_->caution_color}, {20, &ring_->caution_color}, {19, &ring_->danger_color},
                 {20, &ring_->danger_color},     {61, &ring_->fine_color}};
    // The steps run in order on one ring, since the colour at an edge depends on the one before.
    // 20 stays at caution when reached from 59.4 but at danger when reached from 19. 59.6 still
    // counts as 60, while 59.4 falls into the caution band.
    for (const auto& s : steps) {
        ring_->UpdateHealthStats(s.health);
        EXPECT_EQ(ring_->health_fill->color, *s.colour) << s.health;
    }
}

TEST_F(RingTest, TheHeartBeatsOnlyWhileHealthIsBelow20AndAboveZero) {
    const struct {
        float health;
        bool beats;
    } cases[] = {{20, false}, {0, false}, {15, true}};
    // 15 has to come last: the beat count below goes on from the warning it starts. Stopping the
    // source first keeps an earlier beat from being counted, and 1.1 s lands inside the tone that
    // begins at 1 s.
    for (const auto& c : cases) {
        source_->Stop();
        player_->hitPoints = c.health;
        ring_->UpdateHealthStats(c.health);
        Run(1.1f);
        EXPECT_EQ(Beating(), c.beats) << c.health;
        if (!c.beats) {
            EXPECT_FALSE(ring_->is_playing_heartbeat) << "the loop ended at once";
        }
    }
    // Beats at 1, 2 and 3 s, then none until the next warning 10 s after the first.
    int beats = 1;
    // Starts from the beat already seen at 1.1 s and samples at 2.1, 3.1 and so on up to 9.1 s.
    // Only the first two samples find a beat, which makes three; two more seconds lead to 11.1 s,
    // just after the next warning's first beat.
    for (int i = 0; i < 8; ++i) {
        source_->Stop();
        Run(1.0f);
        beats += Beating() ? 1 : 0;
    }
    EXPECT_EQ(beats, 3);
    Run(2.0f);
    EXPECT_TRUE(Beating()) << "the next warning's first beat, 11 s after the first";
}

TEST_F(RingTest, InitDrawsTheSavedVitalsOrThePlayersAndFadesIn) {
    const struct {
        float saved_thirst, player_thirst, fill;
    } cases[] = {{40, 10, 0.6f}, {0, 10, 0.9f}};
    // A saved thirst of 40 wins over the player's 10 and gives 1 - 40 / 100 = 0.6; a saved 0 falls
    // back to the player's 10 and gives 0.9. The fill is right before any time passes, so Init
    // sets it without easing.
    for (const auto& c : cases) {
        hub_->current_saved_game.p_thirst.thirst_status = c.saved_thirst;
        player_->thirstPoints = c.player_thirst;
        ring_->Init();
        EXPECT_FLOAT_EQ(Thirst(), c.fill) << c.saved_thirst;
        EXPECT_FLOAT_EQ(ring_->health_fill->RendererAlpha(), 0.0f);
        Run(1.1f);
        EXPECT_FLOAT_EQ(ring_->health_fill->RendererAlpha(), 1.0f);
    }
    ring_->HideUI();
    Run(1.1f);
    for (const auto& image : {ring_->health_fill, ring_->thirst_fill, ring_->health_fill_Bg, ring_->thirst_fill_Bg})
        EXPECT_FLOAT_EQ(image->RendererAlpha(), 0.0f);
}

TEST_F(RingTest, TheRingOutlivesThePlayerAndFindsTheNextOne) {
    world_.Destroy(player_object_);
    Run(kFrame);
    EXPECT_FALSE(ring_->_fpsp);
    ring_->UpdateHealthStats(15);  // no player: the heartbeat loop ends at once
    Run(0.1f);
    EXPECT_FALSE(ring_->is_playing_heartbeat);
    BuildPlayer();
    player_->hitPoints = 70;
    ring_->Init();
    EXPECT_EQ(ring_->fpsp(), player_);
    EXPECT_FLOAT_EQ(Health(), 0.7f);
}

TEST_F(RingTest, ThirstEmptiesTheThirstFill) {
    // Thirst counts upwards while its fill goes down: 30 leaves 1 - 30 / 100 = 0.7.
    player_->UpdateThirst(30);
    Run(6.0f);
    EXPECT_NEAR(Thirst(), 0.7f, 0.005f);
    EXPECT_FLOAT_EQ(ring_->last_thirst, 30.0f);
}

}  // namespace
}  // namespace kestro
