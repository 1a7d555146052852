#pragma once
// Clips played once at a point in the world, each on a server source lent
// from a pool: the source goes back to the pool when its clip ends, so
// impacts and footsteps need no object of their own.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_rolloff.h"
#include "engine/audio/audio_server.h"

namespace engine {

struct OneShotSettings {
    float volume = 1.0f;         // clamped to 0..1
    float pitch = 1.0f;          // clamped to 0.01..4
    float spatial_blend = 1.0f;  // 1: heard from the point; 0: everywhere alike
    float min_distance = 1.0f;   // metres
    float max_distance = 500.0f;
    AudioRolloff rolloff_mode = AudioRolloff::Logarithmic;
    std::string output_group;    // mixer group; empty: Master
};

class OneShotPool {
public:
    explicit OneShotPool(AudioServer& server) : server_(server) {}

    // Starts the clip at `position` and returns the source it plays on, which
    // is the caller's to read or stop until the clip ends.
    AudioSourceId Play(std::shared_ptr<const AudioClip> clip, const Vector3& position, const OneShotSettings& settings);
    // Takes back the sources whose clip has ended; after each server update.
    void Collect();

    int BusyCount() const { return static_cast<int>(busy_.size()); }
    int IdleCount() const { return static_cast<int>(idle_.size()); }

private:
    AudioServer& server_;
    std::vector<AudioSourceId> busy_;
    std::vector<AudioSourceId> idle_;
};

}  // namespace engine
