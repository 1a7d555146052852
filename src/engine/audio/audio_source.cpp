/*
 * Mirrors a component's clip, settings and position onto a source in the audio server. Enabling
 * creates the server source and registers with the service; disabling or destroying undoes both.
 * In between, Sync compares the public fields with the last values sent and forwards the
 * differences, each frame and before every call that goes through Live. A valid id_ implies a set
 * service_, so methods test only the id.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_service.h"
#include "engine/core/describer.h"
#include "engine/core/scene_data_report.h"
#include "engine/core/world.h"

namespace engine {

KESTRO_REGISTER(AudioSource)

void AudioSource::Describe(Describer<AudioSource>& d) {
    using S = AudioSourceSettings;
    // Volume goes through its setter and so is clamped on the way in; the other settings are
    // written straight to the struct and reach the server at the next Sync.
    d.Field("clip", &AudioSource::clip)
        .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume)
        .Field("pitch", &AudioSource::settings, &S::pitch)
        .Field("loop", &AudioSource::settings, &S::loop)
        .Field("mute", &AudioSource::settings, &S::mute)
        .Field("play_on_awake", &AudioSource::play_on_awake)
        .Field("spatial_blend", &AudioSource::settings, &S::spatial_blend)
        .Field("min_distance", &AudioSource::settings, &S::min_distance)
        .Field("max_distance", &AudioSource::settings, &S::max_distance)
        .Field("rolloff_mode", &AudioSource::settings, &S::rolloff_mode)
        .Field("output_group", &AudioSource::settings, &S::output_group)
        .ReadOnly("playing", &AudioSource::IsPlaying)
        .ReadOnly("paused", &AudioSource::IsPaused)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("PlayDelayed", &AudioSource::PlayDelayed);
}

void AudioSource::SetVolume(float volume) {
    // Checked first because clamp would let NaN through: every comparison with NaN is false.
    if (!std::isfinite(volume)) {
        ReportSceneData(*this, "volume must be a finite number", LogLevel::Error);
        return;
    }
    settings.volume = std::clamp(volume, 0.0f, 1.0f);
}

AudioServer* AudioSource::Live(const char* call) {
    if (!id_) {
        ReportSceneData(*this, std::string(call) + " ignored: the source is disabled");
        return nullptr;
    }
    // Brings the server up to date first, so a clip or setting assigned just before the call
    // already applies to it.
    Sync();
    return &service_->Server();
}

void AudioSource::Sync() {
    if (!id_) return;
    AudioServer& server = service_->Server();
    const bool all = !sent_valid_;  // a new server source: send everything
    // SetClip stops the main clip, so sending an unchanged clip each frame would cut playback off.
    if (all || sent_clip_ != clip.get()) {
        sent_clip_ = clip.get();
        server.SetClip(id_, clip ? clip->Clip() : nullptr);
    }
    if (all || sent_ != settings) {
        // Recorded whatever SetSettings returns, so an unknown mixer group is not sent, and
        // logged, again every frame.
        sent_ = settings;
        server.SetSettings(id_, settings);
    }
    // Sent on every call without a comparison, since the object may have moved.
    server.SetPosition(id_, GetTransform().Position());
    sent_valid_ = true;
}

void AudioSource::Play() {
    AudioServer* server = Live("Play");
    if (server == nullptr) return;
    // Resuming comes before the clip check and skips the restart that the server's Play would do.
    if (server->IsPaused(id_)) return server->UnPause(id_);
    if (clip == nullptr) {
        ReportSceneData(*this, "Play: no clip");
        return;
    }
    server->Play(id_);
}

void AudioSource::PlayDelayed(float seconds) {
    if (AudioServer* server = Live("PlayDelayed")) server->PlayDelayed(id_, seconds);
}

void AudioSource::PlayScheduled(double dsp_time) {
    if (AudioServer* server = Live("PlayScheduled")) server->PlayScheduled(id_, dsp_time);
}

void AudioSource::Stop() {
    // Stop, Pause and UnPause do nothing on a disabled source, without the warning Live gives.
    if (id_) service_->Server().Stop(id_);
}

void AudioSource::Pause() {
    if (id_) service_->Server().Pause(id_);
}

void AudioSource::UnPause() {
    if (id_) service_->Server().UnPause(id_);
}

void AudioSource::PlayOneShot(const AssetRef<AudioClipAsset>& shot, float volume_scale) {
    AudioServer* server = Live("PlayOneShot");
    if (server == nullptr) return;
    if (shot == nullptr) {
        ReportSceneData(*this, "PlayOneShot: no clip");
        return;
    }
    server->PlayOneShot(id_, shot->Clip(), volume_scale);
}

bool AudioSource::IsPlaying() const { return id_ && service_->Server().IsPlaying(id_); }
bool AudioSource::IsPaused() const { return id_ && service_->Server().IsPaused(id_); }
float AudioSource::Time() const { return id_ ? static_cast<float>(service_->Server().Time(id_)) : 0.0f; }

void AudioSource::SetTime(float seconds) {
    if (id_) service_->Server().SetTime(id_, seconds);
}

void AudioSource::OnEnable() {
    service_ = &AudioService::Of(Object().GetWorld());
    id_ = service_->Server().CreateSource();
    // The new server source starts with defaults, so what was sent to the previous one no longer
    // counts.
    sent_valid_ = false;
    // Runs before Play, so the server source has its clip by then.
    Sync();
    service_->Add(*this);
    if (play_on_awake && clip != nullptr) Play();
}

void AudioSource::Release() {
    // A second call, such as a destroy after a disable, finds no service and returns.
    if (service_ == nullptr) return;
    service_->Remove(*this);
    if (id_) service_->Server().DestroySource(id_);
    id_ = AudioSourceId{};
    service_ = nullptr;
}

// Disabling drops the server source, which silences the clip and every one-shot.
void AudioSource::OnDisable() { Release(); }
void AudioSource::OnDestroy() { Release(); }

}  // namespace engine
