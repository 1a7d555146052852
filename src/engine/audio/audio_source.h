#pragma once
// A sound on an object: one clip at a time plus one-shots beside it, played
// through the world's audio server at the object's position. A source whose
// component is disabled or whose object goes inactive stops, one-shots too,
// and does not resume when enabled again (unless it plays on awake).
#include "engine/audio/audio_clip_asset.h"
#include "engine/audio/audio_server.h"
#include "engine/audio/audio_source_settings.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace engine {

class AudioService;

class AudioSource : public Component {
    KESTRO_COMPONENT(AudioSource, Component)

public:
    AssetRef<AudioClipAsset> clip;
    // Handed to the server whole when it changes. The volume is set through SetVolume.
    AudioSourceSettings settings;
    bool play_on_awake = true;  // plays the clip each time the source is enabled

    float Volume() const { return settings.volume; }
    // Clamped to 0..1, so fades land exactly on 0 and 1; non-finite values are refused.
    void SetVolume(float volume);

    // Plays the clip from the start, or resumes it where it was paused.
    void Play();
    void PlayDelayed(float seconds);
    // At a time on the audio clock (AudioService::DspTime).
    void PlayScheduled(double dsp_time);
    void Stop();
    void Pause();
    void UnPause();
    // Plays beside the clip without replacing it; the scale is clamped to 0..1.
    void PlayOneShot(const AssetRef<AudioClipAsset>& shot, float volume_scale = 1.0f);

    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the clip; 0 when stopped.
    float Time() const;
    void SetTime(float seconds);
    // None while disabled.
    AudioSourceId ServerSource() const { return id_; }

    // Hands the settings and the position to the server; the service does this every frame.
    void Sync();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The server, when the source is live; else warns that `call` was ignored.
    AudioServer* Live(const char* call);
    void Release();

    AudioService* service_ = nullptr;
    AudioSourceId id_;
    // What the server was last given, so only changes are sent.
    const AudioClipAsset* sent_clip_ = nullptr;
    AudioSourceSettings sent_;
    bool sent_valid_ = false;
};

}  // namespace engine
