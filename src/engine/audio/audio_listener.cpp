/*
 * Keeps the global listener volume in one variable shared by all listeners, and has each listener
 * join its world's AudioService while it is enabled. The volume can be set without a world; if
 * there is a current one with the service, its server is told straight away.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_service.h"
#include "engine/core/describer.h"
#include "engine/core/log.h"

namespace engine {
namespace {

float listener_volume = 1.0f;

}  // namespace

KESTRO_REGISTER(AudioListener)

void AudioListener::Describe(Describer<AudioListener>&) {}

void AudioListener::SetVolume(float volume) {
    if (!std::isfinite(volume)) {
        Log::Error("Audio: listener volume must be a finite number");
        return;
    }
    listener_volume = std::clamp(volume, 0.0f, 1.0f);
    // Heard at once, not only from the next frame.
    if (World::HasCurrent())
        if (AudioService* service = World::Current().GetService<AudioService>())
            service->Server().SetListenerVolume(listener_volume);
}

float AudioListener::GetVolume() { return listener_volume; }

void AudioListener::OnEnable() {
    service_ = &AudioService::Of(Object().GetWorld());
    service_->Add(*this);
}

void AudioListener::OnDisable() {
    // service_ is null if OnEnable has not run, and is cleared below so that a second call does
    // nothing.
    if (service_ != nullptr) service_->Remove(*this);
    service_ = nullptr;
}

}  // namespace engine
