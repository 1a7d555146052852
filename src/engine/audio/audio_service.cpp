/*
 * Connects a world's audio components to one server. Sources and listeners register through Add
 * and Remove, which store bare pointers, so each must be removed before it dies. Once a frame
 * OnRender pushes the listener's pose and every source's state into the server, then lets the
 * server advance. The mixer's groups and snapshots are set up once, in the constructor.
 */
#include "engine/audio/audio_service.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Shared by every world and read once per service, as its server is built; a later change leaves
// existing services alone.
bool force_silent = false;

AudioServerOptions Options() {
    AudioServerOptions options;
    options.force_silent = force_silent;
    return options;
}

void SetUpMixer(AudioMixer& mixer) {
    for (std::string_view group : {AudioService::kMusicGroup, AudioService::kSfxGroup, AudioService::kAmbienceGroup})
        mixer.AddGroup(group);
    mixer.AddSnapshot(AudioService::kNormalSnapshot,
                      {{"Master", 1.0f}, {"Music", 1.0f}, {"SFX", 1.0f}, {"Ambience", 1.0f}});
    mixer.AddSnapshot(AudioService::kPausedSnapshot, {{"Music", 0.4f}, {"SFX", 0.2f}});
}

}  // namespace

void AudioService::ForceSilent(bool silent) { force_silent = silent; }
bool AudioService::SilentForced() { return force_silent; }

AudioService::AudioService(World& world) : world_(world), server_(Options()) { SetUpMixer(server_.Mixer()); }

AudioService& AudioService::Of(World& world) {
    if (AudioService* service = world.GetService<AudioService>()) return *service;
    throw std::logic_error("the world has no AudioService");
}

bool AudioService::TransitionToSnapshot(std::string_view snapshot, float seconds) {
    return server_.Mixer().TransitionTo(snapshot, seconds);
}

// With no clip the returned id has generation 0, so it tests false.
AudioSourceId AudioService::PlayClipAtPoint(const AssetRef<AudioClipAsset>& clip, const Vector3& position,
                                            const AudioSourceSettings& settings) {
    if (clip == nullptr) {
        Log::Warning("Audio: PlayClipAtPoint: no clip");
        return {};
    }
    return one_shots_.Play(clip->Clip(), position, settings);
}

// A repeated Add is ignored, so a source is synced once per frame and one Remove is enough.
void AudioService::Add(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}
void AudioService::Remove(AudioSource& source) { std::erase(sources_, &source); }
void AudioService::Add(AudioListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}
void AudioService::Remove(AudioListener& listener) { std::erase(listeners_, &listener); }

// Listeners stand in the order they were added; when the first is removed, the next takes over.
AudioListener* AudioService::ActiveListener() const { return listeners_.empty() ? nullptr : listeners_.front(); }

void AudioService::OnRender() {
    // With no listener the server keeps the last position and rotation it was given.
    if (AudioListener* listener = ActiveListener()) {
        server_.SetListenerPosition(listener->GetTransform().Position());
        server_.SetListenerRotation(listener->GetTransform().Rotation());
    }
    server_.SetListenerVolume(AudioListener::GetVolume());
    // Syncing comes before Update so that this frame's moves and setting changes count in the same
    // step.
    for (AudioSource* source : sources_) source->Sync();
    server_.Update(world_.GetTime().unscaled_delta_time);
    one_shots_.Collect();
}

}  // namespace engine
