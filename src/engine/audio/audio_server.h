#pragma once
// The audio server: sources, the listener, the mixer and the audio clock. Plays through
// OpenAL when a device opens, else through the silent backend, which keeps every piece
// of state and timing (playing, position, clip ends, one-shots, scheduled starts) the same.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source_settings.h"
#include "engine/core/math.h"

namespace engine {

class AudioBackend;
struct AudioSourceState;

// Cheap to copy; a destroyed source's id never matches a later source.
struct AudioSourceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no source

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const AudioSourceId&, const AudioSourceId&) = default;
};

struct AudioServerOptions {
    bool force_silent = false;  // headless runs and tests
    std::string device_name = {};  // empty: the default device
};

class AudioServer {
public:
    static constexpr std::string_view kNoDeviceMessage = "Audio: no sound device, using the silent backend";
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 4.0f;

    explicit AudioServer(const AudioServerOptions& options = {});
    // Plays through the given output; null means silent.
    explicit AudioServer(std::unique_ptr<AudioBackend> backend);
    ~AudioServer();
    AudioServer(const AudioServer&) = delete;
    AudioServer& operator=(const AudioServer&) = delete;

    bool IsSilent() const;
    std::string_view BackendName() const;

    // Once per frame with the unscaled frame time: advances the clock, the mixer and every source.
    void Update(float unscaled_dt);
    // Seconds of audio time since the server started.
    double DspTime() const { return dsp_time_; }

    AudioSourceId CreateSource();
    void DestroySource(AudioSourceId id);
    bool Exists(AudioSourceId id) const;

    // Changing the clip stops the main clip; one-shots play on.
    void SetClip(AudioSourceId id, std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> Clip(AudioSourceId id) const;

    // Plays the clip from the start (restarting it if it plays) and drops any scheduled start.
    void Play(AudioSourceId id);
    void PlayDelayed(AudioSourceId id, double seconds);
    // Starts exactly at `dsp_time` on the audio clock; a time already passed plays now.
    void PlayScheduled(AudioSourceId id, double dsp_time);
    // Stops the main clip and drops a scheduled start; one-shots end by themselves.
    void Stop(AudioSourceId id);
    // Pause and UnPause hold and resume the main clip and the source's one-shots.
    void Pause(AudioSourceId id);
    void UnPause(AudioSourceId id);
    // Plays `clip` once beside the main clip; volume_scale is clamped to 0..1.
    void PlayOneShot(AudioSourceId id, std::shared_ptr<const AudioClip> clip, float volume_scale = 1.0f);

    bool IsPlaying(AudioSourceId id) const;     // the main clip, not one-shots
    bool IsPaused(AudioSourceId id) const;
    bool IsScheduled(AudioSourceId id) const;   // waiting for a scheduled start
    int PlayingOneShots(AudioSourceId id) const;
    // Position in the main clip in seconds; 0 when stopped.
    double Time(AudioSourceId id) const;
    // Moves a playing or paused main clip, clamped into the clip.
    void SetTime(AudioSourceId id, double seconds);

    // Takes every setting at once: numbers are clamped and a non-finite one is refused (keeping
    // the old value, with a logged error). False (with a logged error) for an unknown mixer group,
    // which keeps the source on its old group.
    bool SetSettings(AudioSourceId id, const AudioSourceSettings& settings);
    // As kept; the defaults for an unknown id.
    AudioSourceSettings Settings(AudioSourceId id) const;
    // The mixer group the source plays through.
    std::string OutputGroup(AudioSourceId id) const;
    void SetPosition(AudioSourceId id, const Vector3& position);
    Vector3 Position(AudioSourceId id) const;

    // The gain the main clip plays with: volume, mute, mixer group, listener volume and distance.
    float EffectiveGain(AudioSourceId id) const;

    void SetListenerPosition(const Vector3& position);
    Vector3 ListenerPosition() const { return listener_position_; }
    void SetListenerRotation(const Quaternion& rotation);
    Quaternion ListenerRotation() const { return listener_rotation_; }
    void SetListenerVolume(float volume);  // clamped to 0..1
    float ListenerVolume() const { return listener_volume_; }

    AudioMixer& Mixer() { return mixer_; }
    const AudioMixer& Mixer() const { return mixer_; }

private:
    AudioSourceState* Find(AudioSourceId id);
    const AudioSourceState* Find(AudioSourceId id) const;
    // Like Find, but logs an error naming the id and the call when it is unknown.
    AudioSourceState* FindForChange(AudioSourceId id, std::string_view call);
    bool CheckFinite(AudioSourceId id, std::string_view property, double value) const;

    float SourceGain(const AudioSourceState& source) const;
    Vector3 SourcePan(const AudioSourceState& source) const;
    void StartMain(AudioSourceState& source, double offset);
    void StopMain(AudioSourceState& source);
    void UpdateSource(AudioSourceState& source, float dt);
    void FallBackToSilence();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSourceState> sources_;
    std::vector<std::uint32_t> free_sources_;
    AudioMixer mixer_;
    double dsp_time_ = 0.0;
    Vector3 listener_position_{0.0f};
    Quaternion listener_rotation_ = kIdentityRotation;
    float listener_volume_ = 1.0f;
};

}  // namespace engine
