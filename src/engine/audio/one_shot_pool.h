#pragma once
// Clips played once at a point in the world, each on a server source lent
// from a pool: the source goes back to the pool when its clip ends, so
// impacts and footsteps need no object of their own.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source_settings.h"
#include "engine/audio/audio_server.h"

namespace engine {

// A one-shot is heard from its point unless told otherwise; it never loops.
inline AudioSourceSettings PointSoundSettings() {
    AudioSourceSettings settings;
    settings.spatial_blend = 1.0f;
    return settings;
}

class OneShotPool {
public:
    explicit OneShotPool(AudioServer& server) : server_(server) {}

    // Starts the clip at `position` and returns the source it plays on, which
    // is the caller's to read or stop until the clip ends.
    AudioSourceId Play(std::shared_ptr<const AudioClip> clip, const Vector3& position,
                       AudioSourceSettings settings);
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
