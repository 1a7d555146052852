/*
 * Checks how a source's effective gain is put together from distance rolloff, 2D/3D blend, the
 * source's volume and mute, the listener volume and the mixer groups. Gains are read through a
 * silent AudioServer or straight from the rolloff function. The snapshot tests drive an AudioMixer
 * alone, where a timed fade moves only as Update is given time.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_rolloff.h"
#include "engine/audio/audio_server.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Linear gain is (max - distance) / (max - min): at 8.5 with the range 1 to 11 that is 2.5 / 10 =
// 0.25. Logarithmic gain is min / distance, so 4 gives 0.25. Both are 1 inside the min distance,
// and past max the linear curve stays at zero while the logarithmic one holds 1/11.
TEST(AudioRolloffTest, GainFollowsTheCurveBetweenMinAndMaxDistance) {
    const struct {
        AudioRolloff rolloff;
        float distance;
        float gain;
    } cases[] = {
        {AudioRolloff::Linear, 0.0f, 1.0f},   {AudioRolloff::Linear, 1.0f, 1.0f},
        {AudioRolloff::Linear, 6.0f, 0.5f},   {AudioRolloff::Linear, 8.5f, 0.25f},
        {AudioRolloff::Linear, 11.0f, 0.0f},  {AudioRolloff::Linear, 40.0f, 0.0f},
        {AudioRolloff::Logarithmic, 0.5f, 1.0f}, {AudioRolloff::Logarithmic, 2.0f, 0.5f},
        {AudioRolloff::Logarithmic, 4.0f, 0.25f}, {AudioRolloff::Logarithmic, 11.0f, 1.0f / 11.0f},
        {AudioRolloff::Logarithmic, 40.0f, 1.0f / 11.0f},  // holds still past max distance
    };
    // Through the server, so the listener-to-source distance is part of what is checked.
    AudioServer server({.force_silent = true});
    // Away from the origin, so taking the source position alone as the distance would give wrong
    // gains.
    server.SetListenerPosition({10.0f, 2.0f, -3.0f});
    const auto id = server.CreateSource();
    AudioSourceSettings settings{.spatial_blend = 1.0f, .min_distance = 1.0f, .max_distance = 11.0f};
    for (const auto& c : cases) {
        settings.rolloff_mode = c.rolloff;
        server.SetSettings(id, settings);
        // (0, 0.6, 0.8) has length 1, so scaling it by the case's distance puts the source exactly
        // that far away.
        server.SetPosition(id, server.ListenerPosition() + Vector3(0.0f, 0.6f, 0.8f) * c.distance);
        EXPECT_NEAR(server.EffectiveGain(id), c.gain, 1e-5f)
            << (c.rolloff == AudioRolloff::Linear ? "linear " : "log ") << c.distance;
    }
}

// The logarithmic gain at distance 2 is 0.5, and the blend moves from full gain towards it: half
// of 1 plus half of 0.5 gives 0.75.
TEST(AudioRolloffTest, SpatialBlendMixesTwoDAndThreeD) {
    const struct {
        float blend;
        float gain;
    } cases[] = {{0.0f, 1.0f}, {0.5f, 0.75f}, {1.0f, 0.5f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(SpatialGain(AudioRolloff::Logarithmic, c.blend, 2.0f, 1.0f, 100.0f), c.gain) << c.blend;
}

TEST(AudioMixingTest, GainFoldsInVolumeMuteListenerAndGroup) {
    AudioServer server({.force_silent = true});
    ASSERT_TRUE(server.Mixer().AddGroup("Music"));
    const auto id = server.CreateSource();
    AudioSourceSettings settings{.volume = 0.8f, .output_group = "Music"};
    ASSERT_TRUE(server.SetSettings(id, settings));
    EXPECT_EQ(server.OutputGroup(id), "Music");
    server.Mixer().SetGroupVolume("Music", 0.5f);
    server.Mixer().SetGroupVolume("Master", 0.5f);
    server.SetListenerVolume(0.5f);
    // The factors multiply to 0.1; the Music group and the Master above it each contribute their
    // 0.5.
    EXPECT_FLOAT_EQ(server.EffectiveGain(id), 0.8f * 0.5f * 0.5f * 0.5f);
    settings.mute = true;
    server.SetSettings(id, settings);
    EXPECT_FLOAT_EQ(server.EffectiveGain(id), 0.0f);

    LogCapture capture;
    settings.output_group = "Voices";
    EXPECT_FALSE(server.SetSettings(id, settings));
    EXPECT_EQ(server.OutputGroup(id), "Music");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Audio: source 0:1 cannot use unknown mixer group 'Voices'"));
}

struct AudioSnapshotTest : ::testing::Test {
    AudioMixer mixer;

    void SetUp() override {
        ASSERT_TRUE(mixer.AddGroup("Music"));
        ASSERT_TRUE(mixer.AddGroup("SFX"));
        ASSERT_TRUE(mixer.AddSnapshot("Calm", {{"Music", 1.0f}, {"SFX", 1.0f}}));
        ASSERT_TRUE(mixer.AddSnapshot("Chase", {{"Music", 0.2f}, {"SFX", 0.6f}}));
        ASSERT_TRUE(mixer.AddSnapshot("Hush", {{"Master", 0.0f}}));
    }
};

TEST_F(AudioSnapshotTest, TransitionInterpolatesHalfwayAndLandsAtTheEnd) {
    ASSERT_TRUE(mixer.TransitionTo("Chase", 2.0f));
    // Halfway from 1 to the snapshot's value: Music 1 to 0.2 gives 0.6, SFX 1 to 0.6 gives 0.8.
    mixer.Update(1.0f);
    EXPECT_FLOAT_EQ(mixer.GroupVolume("Music"), 0.6f);
    EXPECT_FLOAT_EQ(mixer.GroupVolume("SFX"), 0.8f);
    EXPECT_TRUE(mixer.IsTransitioning());
    mixer.Update(1.5f);  // overshooting lands exactly on the snapshot
    EXPECT_FLOAT_EQ(mixer.GroupVolume("Music"), 0.2f);
    EXPECT_FLOAT_EQ(mixer.GroupVolume("SFX"), 0.6f);
    EXPECT_FALSE(mixer.IsTransitioning());
}

TEST_F(AudioSnapshotTest, NewTransitionStartsFromTheCurrentVolumes) {
    mixer.TransitionTo("Chase", 2.0f);
    mixer.Update(1.0f);  // Music at 0.6
    mixer.TransitionTo("Calm", 1.0f);
    // Half of the way from 0.6 to 1 is 0.8. A fade that began at Chase's own 0.2 would read 0.6
    // here.
    mixer.Update(0.5f);
    EXPECT_FLOAT_EQ(mixer.GroupVolume("Music"), 0.8f);

    // Groups a snapshot leaves out keep their volume; the master scales every group.
    mixer.TransitionTo("Hush", 0.0f);
    EXPECT_FLOAT_EQ(mixer.GroupVolume("Music"), 0.8f);
    EXPECT_FLOAT_EQ(mixer.OutputVolume("Music"), 0.0f);
}

TEST_F(AudioSnapshotTest, UnknownNamesAreRefusedWithAnError) {
    LogCapture capture;
    EXPECT_FALSE(mixer.TransitionTo("Panic", 1.0f));
    EXPECT_FALSE(mixer.AddSnapshot("Odd", {{"Voices", 1.0f}}));
    EXPECT_FALSE(mixer.AddGroup("Music"));
    EXPECT_FALSE(mixer.AddGroup("Steps", "Foley"));
    // One error for each refusal: a missing snapshot, a snapshot with an unknown group, a
    // duplicate group name, and a group that refers to 'Foley', which was not added.
    EXPECT_EQ(capture.Count(LogLevel::Error), 4);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Audio: mixer has no snapshot 'Panic'"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Audio: snapshot 'Odd' names an unknown mixer group 'Voices'"));
    EXPECT_FLOAT_EQ(mixer.GroupVolume("Music"), 1.0f);
}

}  // namespace
}  // namespace engine
