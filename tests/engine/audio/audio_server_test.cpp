/*
 * Tests the AudioServer directly, mostly on the silent backend, where its own clock moves only
 * through Update and decides when clips end, wrap or start. Sources are handled by id: create one,
 * give it a clip and settings, play it, update, then read its state. The remaining tests cover the
 * choice of backend: a device that cannot be opened, OpenAL Soft's null device, and a recording
 * backend that shows the output being driven from the same model. Losing the device must switch to
 * silence without disturbing playback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_server.h"
#include "engine/audio/clip_generator.h"
#include "engine/core/log.h"

namespace engine {
namespace {

std::shared_ptr<const AudioClip> Clip(double seconds) {
    return GenerateTone("tone", 100.0f, {.seconds = seconds, .sample_rate = 1000}).clip;
}

// A silent server with one source holding a clip of `seconds`.
struct AudioSilentServerTest : ::testing::Test {
    AudioServer server{{.force_silent = true}};
    AudioSourceId source = server.CreateSource();

    void Steps(int count, float dt) {
        for (int i = 0; i < count; ++i) server.Update(dt);
    }
};

// Counts exact matches, as a bool adds 0 or 1. Contains alone could not tell a single message from
// a repeated one.
int CountLines(const LogCapture& capture, std::string_view text) {
    int count = 0;
    for (const auto& entry : capture.Entries()) count += entry.text == text;
    return count;
}

TEST(AudioServerBackendTest, NoDeviceFallsBackToSilenceAndSaysSoOnce) {
    LogCapture capture;
    {
        AudioServer server({.device_name = "no such sound device"});
        EXPECT_TRUE(server.IsSilent());
        EXPECT_EQ(server.BackendName(), "silent");
        const auto id = server.CreateSource();
        server.SetClip(id, Clip(0.5));
        server.Play(id);
        // 40 frames at 1/60 s come to about 0.67 s, so the 0.5 s clip ends without a device.
        for (int i = 0; i < 40; ++i) server.Update(1.0f / 60.0f);
        server.PlayOneShot(id, Clip(0.1));
        server.Update(0.5f);
        EXPECT_FALSE(server.IsPlaying(id));
    }
    EXPECT_EQ(CountLines(capture, AudioServer::kNoDeviceMessage), 1);

    // Asking for silence is not a missing device.
    capture.Clear();
    AudioServer forced({.force_silent = true});
    EXPECT_TRUE(forced.IsSilent());
    EXPECT_EQ(CountLines(capture, AudioServer::kNoDeviceMessage), 0);
}

TEST_F(AudioSilentServerTest, ClockAdvancesOnlyWithUpdate) {
    EXPECT_DOUBLE_EQ(server.DspTime(), 0.0);
    Steps(3, 0.25f);
    EXPECT_DOUBLE_EQ(server.DspTime(), 0.75);

    LogCapture capture;
    server.Update(-1.0f);
    EXPECT_DOUBLE_EQ(server.DspTime(), 0.75);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Audio: Update needs a finite, non-negative frame time"));
}

TEST_F(AudioSilentServerTest, ClipEndStopsOrWraps) {
    const struct {
        bool loop;
        float pitch;
        double elapsed;
        bool playing;
        double time;
    } cases[] = {
        {false, 1.0f, 0.9, true, 0.9},
        {false, 1.0f, 1.2, false, 0.0},
        {true, 1.0f, 1.2, true, 0.2},
        {true, 1.0f, 2.5, true, 0.5},
        {false, 2.0f, 0.6, false, 0.0},  // pitch plays the clip faster
        {true, 2.0f, 0.6, true, 0.2},
    };
    server.SetClip(source, Clip(1.0));
    // The position is elapsed time multiplied by pitch and wraps at the 1 s length: looping for
    // 0.6 s at pitch 2 covers 1.2 s and lands on 0.2. Without the loop the source stops and its
    // time returns to zero. Play restarts from zero, so one case does not leak into the next.
    for (const auto& c : cases) {
        server.SetSettings(source, {.pitch = c.pitch, .loop = c.loop});
        server.Play(source);
        // Adding 0.5 before the cast rounds to the nearest step count, so a product just under 12
        // is not cut to 11.
        Steps(static_cast<int>(c.elapsed * 10 + 0.5), 0.1f);
        EXPECT_EQ(server.IsPlaying(source), c.playing) << c.loop << " " << c.pitch << " " << c.elapsed;
        EXPECT_NEAR(server.Time(source), c.time, 1e-5) << c.loop << " " << c.pitch << " " << c.elapsed;
    }
}

TEST_F(AudioSilentServerTest, OneShotPlaysBesideTheClipAndOutlivesStop) {
    server.SetClip(source, Clip(2.0));
    server.Play(source);
    server.Update(0.1f);
    server.PlayOneShot(source, Clip(0.5), 0.5f);
    server.PlayOneShot(source, Clip(0.3));
    EXPECT_TRUE(server.IsPlaying(source));
    EXPECT_EQ(server.PlayingOneShots(source), 2);
    EXPECT_EQ(server.Clip(source)->Length(), 2.0);

    // Both shots began at 0.1 s. Stop ends the clip alone; the shots run on, so after 0.4 s of
    // their own time the 0.3 s one is gone, and after 0.6 s the 0.5 s one as well.
    server.Update(0.2f);
    server.Stop(source);
    EXPECT_FALSE(server.IsPlaying(source));
    EXPECT_EQ(server.PlayingOneShots(source), 2);
    server.Update(0.2f);  // the 0.3 s shot ends
    EXPECT_EQ(server.PlayingOneShots(source), 1);
    server.Update(0.2f);
    EXPECT_EQ(server.PlayingOneShots(source), 0);
}

TEST_F(AudioSilentServerTest, PauseHoldsThePositionOfClipAndOneShots) {
    server.SetClip(source, Clip(2.0));
    server.Play(source);
    Steps(3, 0.1f);
    server.PlayOneShot(source, Clip(0.2));
    server.Pause(source);
    // 2 s pass, enough to finish both the clip and the shot had either kept running.
    Steps(20, 0.1f);
    EXPECT_FALSE(server.IsPlaying(source));
    EXPECT_TRUE(server.IsPaused(source));
    EXPECT_NEAR(server.Time(source), 0.3, 1e-5);
    EXPECT_EQ(server.PlayingOneShots(source), 1);

    server.UnPause(source);
    server.Update(0.1f);
    EXPECT_EQ(server.PlayingOneShots(source), 1);
    server.Update(0.1f);
    EXPECT_TRUE(server.IsPlaying(source));
    EXPECT_NEAR(server.Time(source), 0.5, 1e-5);
    EXPECT_EQ(server.PlayingOneShots(source), 0);

    // Play restarts; SetTime seeks.
    server.Play(source);
    EXPECT_DOUBLE_EQ(server.Time(source), 0.0);
    server.SetTime(source, 1.5);
    server.Update(0.1f);
    EXPECT_NEAR(server.Time(source), 1.6, 1e-5);
}

TEST_F(AudioSilentServerTest, ScheduledSourcesStartInTimeOrderAtTheirExactOffset) {
    const auto early = server.CreateSource();
    const auto delayed = server.CreateSource();
    for (auto id : {source, early, delayed}) server.SetClip(id, Clip(1.0));
    // Scheduled out of time order, so the starts must follow the due times and not the order of
    // the calls.
    server.PlayScheduled(source, 0.55);
    server.PlayScheduled(early, 0.25);
    server.Update(0.1f);
    server.PlayDelayed(delayed, 0.25);  // due at 0.35

    std::vector<std::pair<int, double>> starts;  // source number, DSP time seen starting
    const AudioSourceId ids[] = {source, early, delayed};
    // Each pass notes a source the first time it is seen playing, with the clock after that
    // update. A start due at 0.25 is therefore seen at 0.3, one at 0.35 at 0.4 and one at 0.55 at
    // 0.6. Eight steps take the clock from 0.1 to 0.9.
    for (int step = 0; step < 8; ++step) {
        server.Update(0.1f);
        for (int n = 0; n < 3; ++n)
            if (server.IsPlaying(ids[n]) &&
                std::none_of(starts.begin(), starts.end(), [n](const auto& start) { return start.first == n; }))
                starts.emplace_back(n, server.DspTime());
    }
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].first, 1);
    EXPECT_NEAR(starts[0].second, 0.3, 1e-6);
    EXPECT_EQ(starts[1].first, 2);
    EXPECT_NEAR(starts[1].second, 0.4, 1e-6);
    EXPECT_EQ(starts[2].first, 0);
    EXPECT_NEAR(starts[2].second, 0.6, 1e-6);
    // Each plays from the moment it was due, not from the frame that noticed it.
    EXPECT_NEAR(server.Time(early), 0.9 - 0.25, 1e-5);
    EXPECT_NEAR(server.Time(delayed), 0.9 - 0.35, 1e-5);
    EXPECT_NEAR(server.Time(source), 0.9 - 0.55, 1e-5);
}

TEST_F(AudioSilentServerTest, ScheduledStartWaitsAndStopCancelsIt) {
    server.SetClip(source, Clip(1.0));
    server.PlayScheduled(source, 0.5);
    EXPECT_TRUE(server.IsScheduled(source));
    EXPECT_FALSE(server.IsPlaying(source));
    server.Stop(source);
    Steps(10, 0.1f);
    EXPECT_FALSE(server.IsPlaying(source));

    // A time already passed plays at once.
    server.PlayScheduled(source, 0.2);
    EXPECT_TRUE(server.IsPlaying(source));
}

TEST_F(AudioSilentServerTest, SettingsAreClampedAndBadNumbersRefused) {
    const struct {
        float given;
        float kept;
    } volumes[] = {{-1.0f, 0.0f}, {0.5f, 0.5f}, {2.0f, 1.0f}};
    for (const auto& v : volumes) {
        server.SetSettings(source, {.volume = v.given});
        EXPECT_FLOAT_EQ(server.Settings(source).volume, v.kept) << v.given;
    }
    server.SetSettings(source, {.pitch = 0.0f, .spatial_blend = 3.0f});
    EXPECT_FLOAT_EQ(server.Settings(source).spatial_blend, 1.0f);
    EXPECT_FLOAT_EQ(server.Settings(source).pitch, AudioServer::kMinPitch);

    LogCapture capture;
    server.SetSettings(source, {.volume = std::nanf("")});
    // NaN cannot be clamped to either side, so it is reported and the volume reads 1, not NaN.
    EXPECT_FLOAT_EQ(server.Settings(source).volume, 1.0f);
    EXPECT_EQ(capture.Entries().back().text, "Audio: source 0:1 volume must be a finite number");
}

// An id is a slot index and a second number that changes when the slot is reused: 0:1 is the
// destroyed source, 0:2 its successor in the same slot. Checking both keeps a stale id from
// controlling the new source. A default-made id is 0:0, which matches neither.
TEST_F(AudioSilentServerTest, DestroyedIdsAreRefusedEvenWhenTheSlotIsReused) {
    server.DestroySource(source);
    const auto reused = server.CreateSource();
    EXPECT_EQ(reused.index, source.index);
    EXPECT_FALSE(server.Exists(source));
    EXPECT_TRUE(server.Exists(reused));

    LogCapture capture;
    server.Play(source);
    server.Play(AudioSourceId{});
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Audio: Play on unknown source 0:1"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Audio: Play on unknown source 0:0"));
    EXPECT_FALSE(server.IsPlaying(reused));

    server.Play(reused);  // no clip
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Audio: source 0:2 has no clip to play"));
}

// The null device of OpenAL Soft runs the real backend without sound hardware.
TEST(AudioServerOpenAlTest, RealBackendKeepsTheSameState) {
    AudioServer server({.device_name = "No Output"});
    if (server.IsSilent()) GTEST_SKIP() << "OpenAL null device not available";
    EXPECT_EQ(server.BackendName(), "openal");
    const auto id = server.CreateSource();
    server.SetClip(id, Clip(0.5));
    server.SetSettings(id, {.spatial_blend = 1.0f});
    server.SetPosition(id, {3.0f, 0.0f, 4.0f});
    server.Play(id);
    server.PlayOneShot(id, Clip(0.2));
    server.Update(0.1f);
    server.Pause(id);
    server.Update(0.1f);
    server.UnPause(id);
    server.SetTime(id, 0.3);
    for (int i = 0; i < 5; ++i) server.Update(0.1f);
    EXPECT_FALSE(server.IsPlaying(id));
    EXPECT_EQ(server.PlayingOneShots(id), 0);
    // The source at (3, 0, 4) is 5 units from the listener, so with the default rolloff the gain
    // is 1/5.
    EXPECT_FLOAT_EQ(server.EffectiveGain(id), 0.2f);
    server.DestroySource(id);
}


// Records what the server asks of its output, to check the output is driven like the model.
struct OutputLog {
    struct Voice {
        double start_offset = 0.0;
        VoiceMix mix;
        bool paused = false;
        bool stopped = false;
    };
    // Entries are never removed, so a handle is the index of its voice and stopped voices can
    // still be examined.
    std::vector<Voice> voices;
    bool lost = false;
};

// Hands out voice handles as indices into the log and writes each request straight into the
// matching entry. It holds only a reference, so the log must outlive the server that owns this
// backend.
class RecordingBackend final : public AudioBackend {
public:
    explicit RecordingBackend(OutputLog& log) : log_(log) {}
    std::string_view Name() const override { return "recording"; }
    bool IsSilent() const override { return false; }
    VoiceHandle Start(const std::shared_ptr<const AudioClip>&, double offset, const VoiceMix& mix) override {
        log_.voices.push_back({offset, mix, false, false});
        return static_cast<VoiceHandle>(log_.voices.size() - 1);
    }
    void SetMix(VoiceHandle voice, const VoiceMix& mix) override { At(voice).mix = mix; }
    void SetPaused(VoiceHandle voice, bool paused) override { At(voice).paused = paused; }
    void Seek(VoiceHandle voice, double offset) override { At(voice).start_offset = offset; }
    void Stop(VoiceHandle voice) override {
        // Stop accepts kNoVoice, as a source without a voice has nothing to stop; the other calls
        // expect a real handle.
        if (voice != kNoVoice) At(voice).stopped = true;
    }
    void EndFrame() override {}
    bool DeviceLost() const override { return log_.lost; }

private:
    // at() throws on an unknown handle, so a wrong one fails the test instead of writing out of
    // bounds.
    OutputLog::Voice& At(VoiceHandle voice) { return log_.voices.at(static_cast<std::size_t>(voice)); }
    OutputLog& log_;
};

TEST(AudioServerOutputTest, OutputFollowsTheModelAndALostDeviceFallsBackOnce) {
    OutputLog output;
    AudioServer server(std::make_unique<RecordingBackend>(output));
    const auto id = server.CreateSource();
    server.SetClip(id, Clip(1.0));
    server.SetSettings(id, {.spatial_blend = 1.0f});
    server.SetPosition(id, {-4.0f, 0.0f, 0.0f});
    server.SetListenerRotation(AngleAxis(90.0f, kVectorUp));  // facing +X: the source is behind
    // Due at 0.05 and noticed by the update to 0.1, so the voice has to start 0.05 s into the clip
    // to stay in time with the model.
    server.PlayScheduled(id, 0.05);
    server.Update(0.1f);

    ASSERT_EQ(output.voices.size(), 1u);
    EXPECT_NEAR(output.voices[0].start_offset, 0.05, 1e-6);
    server.Update(0.1f);
    EXPECT_FLOAT_EQ(output.voices[0].mix.gain, server.EffectiveGain(id));
    EXPECT_NEAR(output.voices[0].mix.pan.z, -1.0f, 1e-5f);
    server.Pause(id);
    EXPECT_TRUE(output.voices[0].paused);
    server.UnPause(id);
    server.Update(1.0f);
    EXPECT_TRUE(output.voices[0].stopped);

    LogCapture capture;
    server.Play(id);
    // The loss stays set for two updates, yet it is announced once. The clip keeps its place
    // across the switch: two updates of 0.1 s leave it at 0.2 s.
    output.lost = true;
    server.Update(0.1f);
    server.Update(0.1f);
    EXPECT_TRUE(server.IsSilent());
    EXPECT_TRUE(server.IsPlaying(id));
    EXPECT_NEAR(server.Time(id), 0.2, 1e-5);
    EXPECT_EQ(CountLines(capture, AudioServer::kNoDeviceMessage), 1);
}

}  // namespace
}  // namespace engine
