#pragma once
// A clip for the clip player: its length, how it wraps, its events and the
// curves that move things. Loaded from "AnimationClip" data assets or made at
// run time.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/animation/animation_event.h"
#include "engine/animation/clip_curve.h"
#include "engine/animation/animation_timing.h"
#include "engine/core/asset.h"
#include "engine/core/type_info.h"

namespace engine {

class AnimationClip final : public Asset {
public:
    AnimationClip() = default;
    AnimationClip(float length_seconds, WrapMode wrap) : length(length_seconds), wrap_mode(wrap) {}

    // Throws AnimationDataError naming the key that is wrong.
    static std::shared_ptr<AnimationClip> FromJson(const Json& data);
    static std::shared_ptr<AnimationClip> LoadFile(const std::filesystem::path& file);

    float length = 1.0f;  // seconds, above 0
    WrapMode wrap_mode = WrapMode::Default;
    std::vector<AnimationEvent> events;
    std::vector<ClipCurve> curves;  // none: the clip only times its events
};

}  // namespace engine
