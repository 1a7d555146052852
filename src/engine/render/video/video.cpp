/*
 * Turns elapsed time into a picture index. Play records the start time, Update derives the played
 * seconds from the caller's clock, and FrameIndex scales them to the number of frames. Nothing is
 * accumulated between updates, so skipped or uneven ones cause no drift.
 */
#include "engine/render/video/video.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<VideoClip> VideoClip::FromPngFiles(const std::vector<std::string>& paths, float length,
                                                   std::string sound_file) {
    auto clip = std::make_shared<VideoClip>();
    clip->length = length;
    clip->sound_file = std::move(sound_file);
    for (const auto& path : paths) clip->frames.push_back(Texture::FromPng(path));
    return clip;
}

// A null clip leaves the player idle with nothing to show.
void VideoPlayer::Play(std::shared_ptr<const VideoClip> clip, double time) {
    clip_ = std::move(clip);
    start_ = time;
    played_ = 0.0;
    playing_ = clip_ != nullptr;
}

void VideoPlayer::Stop() {
    playing_ = false;
    clip_.reset();
}

void VideoPlayer::Update(double time) {
    if (!playing_) return;
    played_ = std::max(0.0, time - start_);
    if (played_ >= clip_->length) {
        played_ = clip_->length;
        // Cleared before the callback runs, so a callback that calls Play starts a new clip that
        // stays playing.
        playing_ = false;
        // The last picture stays up until the callback or caller moves on.
        if (on_end_) on_end_();
    }
}

int VideoPlayer::FrameIndex() const {
    if (clip_ == nullptr || clip_->frames.empty()) return -1;
    const auto count = static_cast<int>(clip_->frames.size());
    if (clip_->length <= 0.0f) return count - 1;
    // With 4 frames over 2 seconds, 1.2 seconds gives floor(2.4) = 2. At the full length the
    // result is 4, which the clamp brings back to 3.
    const int index = static_cast<int>(std::floor(played_ / clip_->length * count));
    return std::clamp(index, 0, count - 1);
}

const Texture* VideoPlayer::CurrentFrame() const {
    const int index = FrameIndex();
    return index < 0 ? nullptr : clip_->frames[index].get();
}

}  // namespace engine
