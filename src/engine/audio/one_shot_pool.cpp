#include "engine/audio/one_shot_pool.h"

#include <algorithm>

namespace engine {

AudioSourceId OneShotPool::Play(std::shared_ptr<const AudioClip> clip, const Vector3& position,
                                const OneShotSettings& settings) {
    AudioSourceId id;
    if (idle_.empty()) {
        id = server_.CreateSource();
    } else {
        id = idle_.back();
        idle_.pop_back();
    }
    server_.SetClip(id, std::move(clip));
    server_.SetLoop(id, false);
    server_.SetVolume(id, settings.volume);
    server_.SetPitch(id, settings.pitch);
    server_.SetSpatialBlend(id, settings.spatial_blend);
    server_.SetMinDistance(id, settings.min_distance);
    server_.SetMaxDistance(id, settings.max_distance);
    server_.SetRolloff(id, settings.rolloff_mode);
    server_.SetOutputGroup(id, settings.output_group.empty() ? AudioMixer::kMasterGroup : settings.output_group);
    server_.SetPosition(id, position);
    server_.Play(id);
    busy_.push_back(id);
    return id;
}

void OneShotPool::Collect() {
    auto ended = [this](AudioSourceId id) {
        return !server_.IsPlaying(id) && !server_.IsPaused(id) && !server_.IsScheduled(id);
    };
    std::erase_if(busy_, [&](AudioSourceId id) {
        if (!ended(id)) return false;
        idle_.push_back(id);
        return true;
    });
}

}  // namespace engine
