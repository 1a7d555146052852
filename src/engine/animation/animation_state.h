#pragma once
// One named clip in a clip player, with its own play head, speed, wrap and weight.
#include <string>

#include "engine/animation/animation_clip.h"

namespace engine {

class AnimationState {
public:
    AnimationState(std::string name, AssetRef<AnimationClip> clip)
        : wrap_mode(clip->wrap_mode), clip_(std::move(clip)), name_(std::move(name)) {}

    WrapMode wrap_mode;  // Default: the player's wrap mode
    float speed = 1.0f;  // negative plays backwards

    const std::string& Name() const { return name_; }
    const AssetRef<AnimationClip>& Clip() const { return clip_; }
    float Length() const { return clip_->length; }

    // Seconds into the clip; past the length for clips that loop (the whole
    // part of the normalised time counts the passes).
    float Time() const { return static_cast<float>(time_); }
    void SetTime(float seconds) { time_ = seconds; }
    float NormalizedTime() const { return static_cast<float>(time_ / Length()); }
    void SetNormalizedTime(float normalized) { time_ = double(normalized) * Length(); }

    bool IsPlaying() const { return playing_; }
    float Weight() const { return weight_; }

private:
    friend class Animation;

    AssetRef<AnimationClip> clip_;
    std::string name_;
    double time_ = 0.0;
    bool playing_ = false;
    bool fresh_ = false;  // started and not advanced since
    float weight_ = 0.0f;
    float fade_target_ = 1.0f;
    float fade_rate_ = 0.0f;  // weight per second; 0: no fade
    int pose_slot_ = -1;      // the clip's curves in the player's pose; -1: it moves nothing
};

}  // namespace engine
