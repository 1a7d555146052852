/*
 * Lends server sources to short sounds and takes them back. An id moves from idle_ to busy_ in
 * Play and returns in Collect, so a new source is created only when none is idle.
 */
#include "engine/audio/one_shot_pool.h"

#include <algorithm>

namespace engine {

AudioSourceId OneShotPool::Play(std::shared_ptr<const AudioClip> clip, const Vector3& position,
                                AudioSourceSettings settings) {
    AudioSourceId id;
    if (idle_.empty()) {
        id = server_.CreateSource();
    } else {
        id = idle_.back();
        idle_.pop_back();
    }
    server_.SetClip(id, std::move(clip));
    settings.loop = false;
    server_.SetSettings(id, settings);
    server_.SetPosition(id, position);
    server_.Play(id);
    busy_.push_back(id);
    return id;
}

void OneShotPool::Collect() {
    // A paused or scheduled source is silent but not finished, so it stays busy.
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
