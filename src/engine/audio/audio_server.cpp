/*
 * Runs the state and timing of sound sources and tells a backend what to play. Callers hold ids
 * made of a slot index and a generation, which Find checks against the slot. Play, Stop and Pause
 * change a source's phase and its voices at once, while settings, positions and volumes are only
 * stored and reach running voices at the next Update. Update moves the clock, then the mixer, then
 * each live source. A sound ends by the position counted here, not by word from the backend, so
 * timing is the same in silence.
 */
#include "engine/audio/audio_server.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source_state.h"
#include "engine/core/log.h"

namespace engine {
namespace {

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string DescribeId(AudioSourceId id) {
    return std::to_string(id.index) + ":" + std::to_string(id.generation);
}

}  // namespace

AudioServer::AudioServer(const AudioServerOptions& options) {
    // backend_ stays null when silence is forced or no device opens, and is then filled below. The
    // other methods use it without a null check.
    if (!options.force_silent) backend_ = TryOpenOpenAlBackend(options.device_name);
    if (!backend_) {
        backend_ = MakeSilentBackend();
        // A requested silent backend is no news; a missing device is.
        if (!options.force_silent) Log::Warning(kNoDeviceMessage);
    }
}

AudioServer::AudioServer(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : MakeSilentBackend()) {}

// The backend goes with its voices, so nothing needs stopping one by one.
AudioServer::~AudioServer() = default;

bool AudioServer::IsSilent() const { return backend_->IsSilent(); }
std::string_view AudioServer::BackendName() const { return backend_->Name(); }

// --- Sources -----------------------------------------------------------------

AudioSourceId AudioServer::CreateSource() {
    std::uint32_t index;
    // Freed slots are used again before the vector grows.
    if (!free_sources_.empty()) {
        index = free_sources_.back();
        free_sources_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(sources_.size());
        sources_.emplace_back();
    }
    // Taken only after emplace_back, which may move the elements.
    AudioSourceState& source = sources_[index];
    // The generation outlives the reset: it was changed when the slot was freed, so ids of the
    // former owner no longer match.
    const std::uint32_t generation = source.generation;
    source = AudioSourceState{};
    source.generation = generation;
    source.alive = true;
    return {index, generation};
}

void AudioServer::DestroySource(AudioSourceId id) {
    AudioSourceState* source = FindForChange(id, "DestroySource");
    if (source == nullptr) return;
    StopMain(*source);
    // Stop leaves one-shots running; destroying the source ends them as well.
    for (AudioVoice& shot : source->one_shots) backend_->Stop(shot.handle);
    source->one_shots.clear();
    source->clip.reset();
    source->alive = false;
    // Makes the ids handed out for this slot stale: after 3:1 the slot's next id is 3:2. At the
    // top the count wraps to 1, skipping 0.
    source->generation = source->generation == UINT32_MAX ? 1 : source->generation + 1;
    free_sources_.push_back(id.index);
}

bool AudioServer::Exists(AudioSourceId id) const { return Find(id) != nullptr; }

AudioSourceState* AudioServer::Find(AudioSourceId id) {
    return const_cast<AudioSourceState*>(static_cast<const AudioServer*>(this)->Find(id));
}

const AudioSourceState* AudioServer::Find(AudioSourceId id) const {
    // An index past the end, a dead slot and an old generation all give null. The pointer must not
    // be kept across CreateSource, which may move the slots.
    if (id.index >= sources_.size()) return nullptr;
    const AudioSourceState& source = sources_[id.index];
    return source.alive && source.generation == id.generation ? &source : nullptr;
}

AudioSourceState* AudioServer::FindForChange(AudioSourceId id, std::string_view call) {
    // Calls that change a source come through here, so a stale id is logged; queries use Find and
    // quietly answer with a default.
    AudioSourceState* source = Find(id);
    if (source == nullptr) Log::Error("Audio: " + std::string(call) + " on unknown source " + DescribeId(id));
    return source;
}

bool AudioServer::CheckFinite(AudioSourceId id, std::string_view property, double value) const {
    if (std::isfinite(value)) return true;
    Log::Error("Audio: source " + DescribeId(id) + " " + std::string(property) + " must be a finite number");
    return false;
}

// --- Playback ----------------------------------------------------------------

void AudioServer::StartMain(AudioSourceState& source, double offset) {
    // Needs a clip on the source and the previous main voice stopped, or that voice's handle would
    // be lost when the new one is stored.
    source.main.clip = source.clip;
    source.main.position = offset;
    source.main.paused = false;
    source.phase = AudioSourcePhase::Playing;
    source.main.handle = backend_->Start(source.clip, offset, {SourceGain(source), source.settings.pitch, source.settings.loop,
                                                                 SourcePan(source)});
}

void AudioServer::StopMain(AudioSourceState& source) {
    // The handle can be kNoVoice, when the output had no voice to spare or after the fall back to
    // silence.
    backend_->Stop(source.main.handle);
    source.main = AudioVoice{};
    source.phase = AudioSourcePhase::Stopped;
}

void AudioServer::SetClip(AudioSourceId id, std::shared_ptr<const AudioClip> clip) {
    AudioSourceState* source = FindForChange(id, "SetClip");
    if (source == nullptr) return;
    // The main voice plays the old clip, so it ends first; one-shots hold their own clip and play
    // on.
    StopMain(*source);
    source->clip = std::move(clip);
}

std::shared_ptr<const AudioClip> AudioServer::Clip(AudioSourceId id) const {
    const AudioSourceState* source = Find(id);
    return source ? source->clip : nullptr;
}

void AudioServer::Play(AudioSourceId id) {
    AudioSourceState* source = FindForChange(id, "Play");
    if (source == nullptr) return;
    // Restarts a playing source and drops a pause or schedule. It comes before the clip check, so
    // a source without a clip still ends up Stopped.
    StopMain(*source);
    if (!source->clip) {
        Log::Warning("Audio: source " + DescribeId(id) + " has no clip to play");
        return;
    }
    StartMain(*source, 0.0);
}

void AudioServer::PlayDelayed(AudioSourceId id, double seconds) {
    if (!CheckFinite(id, "delay", seconds)) return;
    PlayScheduled(id, dsp_time_ + std::max(seconds, 0.0));
}

void AudioServer::PlayScheduled(AudioSourceId id, double dsp_time) {
    if (!CheckFinite(id, "scheduled time", dsp_time)) return;
    // A time already reached plays the clip from its start, whereas a scheduled start that comes
    // late in UpdateSource skips the part it missed.
    if (dsp_time <= dsp_time_) return Play(id);
    AudioSourceState* source = FindForChange(id, "PlayScheduled");
    if (source == nullptr) return;
    StopMain(*source);
    if (!source->clip) {
        Log::Warning("Audio: source " + DescribeId(id) + " has no clip to play");
        return;
    }
    // No voice starts yet: UpdateSource does that in the first Update whose clock reaches
    // scheduled_at.
    source->phase = AudioSourcePhase::Scheduled;
    source->scheduled_at = dsp_time;
}

void AudioServer::Stop(AudioSourceId id) {
    if (AudioSourceState* source = FindForChange(id, "Stop")) StopMain(*source);
}

void AudioServer::Pause(AudioSourceId id) {
    AudioSourceState* source = FindForChange(id, "Pause");
    if (source == nullptr) return;
    // A scheduled source is not held back by Pause and still starts when due. One-shots pause
    // whatever the phase.
    if (source->phase == AudioSourcePhase::Playing) {
        source->phase = AudioSourcePhase::Paused;
        source->main.paused = true;
        backend_->SetPaused(source->main.handle, true);
    }
    for (AudioVoice& shot : source->one_shots) {
        shot.paused = true;
        backend_->SetPaused(shot.handle, true);
    }
}

void AudioServer::UnPause(AudioSourceId id) {
    AudioSourceState* source = FindForChange(id, "UnPause");
    if (source == nullptr) return;
    // The phase check keeps UnPause from starting a stopped or scheduled source.
    if (source->phase == AudioSourcePhase::Paused) {
        source->phase = AudioSourcePhase::Playing;
        source->main.paused = false;
        backend_->SetPaused(source->main.handle, false);
    }
    for (AudioVoice& shot : source->one_shots) {
        shot.paused = false;
        backend_->SetPaused(shot.handle, false);
    }
}

void AudioServer::PlayOneShot(AudioSourceId id, std::shared_ptr<const AudioClip> clip, float volume_scale) {
    AudioSourceState* source = FindForChange(id, "PlayOneShot");
    if (source == nullptr || !CheckFinite(id, "one-shot volume", volume_scale)) return;
    if (!clip) {
        Log::Warning("Audio: PlayOneShot on source " + DescribeId(id) + " without a clip");
        return;
    }
    AudioVoice shot;
    shot.clip = std::move(clip);
    // Kept with the shot because UpdateSource works out the gain afresh and has to apply the scale
    // again.
    shot.volume_scale = std::clamp(volume_scale, 0.0f, 1.0f);
    shot.handle = backend_->Start(shot.clip, 0.0, {SourceGain(*source) * shot.volume_scale, source->settings.pitch, false,
                                                   SourcePan(*source)});
    source->one_shots.push_back(std::move(shot));
}

bool AudioServer::IsPlaying(AudioSourceId id) const {
    const AudioSourceState* source = Find(id);
    return source && source->phase == AudioSourcePhase::Playing;
}

bool AudioServer::IsPaused(AudioSourceId id) const {
    const AudioSourceState* source = Find(id);
    return source && source->phase == AudioSourcePhase::Paused;
}

bool AudioServer::IsScheduled(AudioSourceId id) const {
    const AudioSourceState* source = Find(id);
    return source && source->phase == AudioSourcePhase::Scheduled;
}

int AudioServer::PlayingOneShots(AudioSourceId id) const {
    const AudioSourceState* source = Find(id);
    // Paused one-shots count too; finished ones leave the list in UpdateSource.
    return source ? static_cast<int>(source->one_shots.size()) : 0;
}

double AudioServer::Time(AudioSourceId id) const {
    const AudioSourceState* source = Find(id);
    return source ? source->main.position : 0.0;
}

void AudioServer::SetTime(AudioSourceId id, double seconds) {
    AudioSourceState* source = FindForChange(id, "SetTime");
    if (source == nullptr || !source->clip || !CheckFinite(id, "time", seconds)) return;
    const double length = source->clip->Length();
    // Just inside the end, so a seek to the length does not count as finished.
    const double last = std::max(0.0, length - 1.0 / source->clip->Frequency());
    // In a 2-second clip at 48000 Hz the last position is that of frame 95999, so a seek to 5
    // seconds lands there. An empty clip gives 0.
    const double position = std::clamp(seconds, 0.0, last);
    // In the other phases there is no main voice to move, and the call changes nothing.
    if (source->phase == AudioSourcePhase::Playing || source->phase == AudioSourcePhase::Paused) {
        source->main.position = position;
        backend_->Seek(source->main.handle, position);
    }
}

// --- Settings ----------------------------------------------------------------

bool AudioServer::SetSettings(AudioSourceId id, const AudioSourceSettings& settings) {
    AudioSourceState* source = FindForChange(id, "SetSettings");
    if (source == nullptr) return false;
    AudioSourceSettings& kept = source->settings;
    // A non-finite value is logged and skipped: the old one stays, and the other settings still
    // apply.
    auto keep = [&](float& out, float value, std::string_view property, float low, float high) {
        if (CheckFinite(id, property, value)) out = std::clamp(value, low, high);
    };
    constexpr float kNoLimit = std::numeric_limits<float>::max();
    keep(kept.volume, settings.volume, "volume", 0.0f, 1.0f);
    keep(kept.pitch, settings.pitch, "pitch", kMinPitch, kMaxPitch);
    keep(kept.spatial_blend, settings.spatial_blend, "spatial blend", 0.0f, 1.0f);
    keep(kept.min_distance, settings.min_distance, "min distance", 0.0f, kNoLimit);
    keep(kept.max_distance, settings.max_distance, "max distance", 0.0f, kNoLimit);
    kept.loop = settings.loop;
    kept.mute = settings.mute;
    kept.rolloff_mode = settings.rolloff_mode;
    // Resolved only when it changes, so an unknown group is reported once.
    if (settings.output_group == kept.output_group) return true;
    kept.output_group = settings.output_group;
    const std::string_view group = kept.output_group.empty() ? AudioMixer::kMasterGroup : kept.output_group;
    const int index = mixer_.GroupIndex(group);
    // With an unknown name the source goes on mixing through its previous group, which is the one
    // OutputGroup reports.
    if (index < 0) {
        Log::Error("Audio: source " + DescribeId(id) + " cannot use unknown mixer group '" + std::string(group) + "'");
        return false;
    }
    source->group = index;
    return true;
}

AudioSourceSettings AudioServer::Settings(AudioSourceId id) const {
    const AudioSourceState* source = Find(id);
    return source ? source->settings : AudioSourceSettings{};
}

std::string AudioServer::OutputGroup(AudioSourceId id) const {
    const AudioSourceState* source = Find(id);
    return source ? mixer_.GroupName(source->group) : std::string();
}

void AudioServer::SetPosition(AudioSourceId id, const Vector3& position) {
    AudioSourceState* source = FindForChange(id, "SetPosition");
    if (source == nullptr) return;
    if (!IsFinite(position)) {
        Log::Error("Audio: source " + DescribeId(id) + " position must be finite");
        return;
    }
    source->position = position;
}

Vector3 AudioServer::Position(AudioSourceId id) const {
    const AudioSourceState* source = Find(id);
    return source ? source->position : Vector3(0.0f);
}

float AudioServer::EffectiveGain(AudioSourceId id) const {
    const AudioSourceState* source = Find(id);
    // Worked out on the spot, so a change shows here before the next Update passes it to the
    // voice.
    return source ? SourceGain(*source) : 0.0f;
}

// --- Listener ----------------------------------------------------------------

void AudioServer::SetListenerPosition(const Vector3& position) {
    if (IsFinite(position)) {
        listener_position_ = position;
    } else {
        Log::Error("Audio: listener position must be finite");
    }
}

void AudioServer::SetListenerRotation(const Quaternion& rotation) {
    const float length = glm::length(rotation);
    // SourcePan needs a unit quaternion so that its inverse only rotates, and a length near zero
    // cannot be scaled to one.
    if (std::isfinite(length) && length > 1e-6f) {
        listener_rotation_ = rotation / length;
    } else {
        Log::Error("Audio: listener rotation must be a finite, non-zero quaternion");
    }
}

void AudioServer::SetListenerVolume(float volume) {
    if (std::isfinite(volume)) {
        listener_volume_ = std::clamp(volume, 0.0f, 1.0f);
    } else {
        Log::Error("Audio: listener volume must be a finite number");
    }
}

// --- Mixing and time ---------------------------------------------------------

float AudioServer::SourceGain(const AudioSourceState& source) const {
    // Mute only silences: the source keeps its phase and its position moves on.
    if (source.settings.mute) return 0.0f;
    const float distance = glm::length(source.position - listener_position_);
    // The factors multiply, so a zero in one of them silences the source. Volume 0.5, group 0.8,
    // listener 0.5 and spatial gain 0.5 give 0.1.
    return source.settings.volume * mixer_.OutputVolume(source.group) * listener_volume_ *
           SpatialGain(source.settings.rolloff_mode, source.settings.spatial_blend, distance, source.settings.min_distance,
                       source.settings.max_distance);
}

Vector3 AudioServer::SourcePan(const AudioSourceState& source) const {
    const Vector3 relative = glm::inverse(listener_rotation_) * (source.position - listener_position_);
    const float distance = glm::length(relative);
    // A source at the listener has no direction, and dividing by its distance could divide by
    // zero, so it is centred.
    if (distance < 1e-4f) return Vector3(0.0f);
    // A source 10 units to the right with blend 0.5 gives (0.5, 0, 0): distance counts in the
    // gain, not here.
    return relative / distance * source.settings.spatial_blend;
}

void AudioServer::UpdateSource(AudioSourceState& source, float dt) {
    const VoiceMix mix{SourceGain(source), source.settings.pitch, source.settings.loop, SourcePan(source)};
    if (source.phase == AudioSourcePhase::Scheduled && source.scheduled_at <= dsp_time_) {
        // Start where the clip would be had it begun exactly on time.
        AudioVoice on_time{source.clip};
        // Due at 10.0 with the clock at 10.02 and pitch 2, the clip starts 0.04 seconds in.
        // Advance returns false when the clip would already be over, and then no voice is started.
        if (on_time.Advance((dsp_time_ - source.scheduled_at) * source.settings.pitch, source.settings.loop)) {
            // The offset already covers this update's time, so the source is not advanced again
            // until the next one.
            StartMain(source, on_time.position);
        } else {
            source.phase = AudioSourcePhase::Stopped;
        }
    } else if (source.phase == AudioSourcePhase::Playing) {
        // A paused source takes neither branch, so its position stands still.
        if (source.main.Advance(static_cast<double>(dt) * source.settings.pitch, source.settings.loop)) {
            backend_->SetMix(source.main.handle, mix);
        } else {
            StopMain(source);
        }
    }
    std::erase_if(source.one_shots, [&](AudioVoice& shot) {
        if (shot.paused) return false;
        // The false keeps a one-shot from looping even when its source loops, so that it ends and
        // gives its voice back.
        if (!shot.Advance(static_cast<double>(dt) * source.settings.pitch, false)) {
            backend_->Stop(shot.handle);
            return true;
        }
        backend_->SetMix(shot.handle, {mix.gain * shot.volume_scale, source.settings.pitch, false, mix.pan});
        return false;
    });
}

void AudioServer::FallBackToSilence() {
    // The voices keep their timing; only the sound goes.
    for (AudioSourceState& source : sources_) {
        // Handles belong to the old backend and would mean nothing to its successor, so they are
        // cleared before the swap.
        source.main.handle = kNoVoice;
        for (AudioVoice& shot : source.one_shots) shot.handle = kNoVoice;
    }
    backend_ = MakeSilentBackend();
    Log::Warning(kNoDeviceMessage);
}

void AudioServer::Update(float unscaled_dt) {
    // A NaN step would spoil the clock for good, since each later sum would be NaN too. Zero is
    // allowed and still refreshes the mixes.
    if (!std::isfinite(unscaled_dt) || unscaled_dt < 0.0f) {
        Log::Error("Audio: Update needs a finite, non-negative frame time");
        return;
    }
    // Comes first, so voices started in this update go to the new backend.
    if (backend_->DeviceLost()) FallBackToSilence();
    // The clock and the mixer move before the sources, which compare their schedule with this time
    // and read the new group volumes.
    dsp_time_ += unscaled_dt;
    mixer_.Update(unscaled_dt);
    for (AudioSourceState& source : sources_)
        if (source.alive) UpdateSource(source, unscaled_dt);
    backend_->EndFrame();
}

}  // namespace engine
