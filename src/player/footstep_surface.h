#pragma once
// The steps heard on one surface tag ("Dirt", "Stone", "Wood", "Metal", "Water"...).
#include <string>
#include <vector>

#include "engine/audio/audio_clip_asset.h"
#include "engine/core/describer.h"

namespace kestro {

struct FootstepSurface {
    std::string tag;
    std::vector<engine::AssetRef<engine::AudioClipAsset>> clips;

    static void Describe(engine::Describer<FootstepSurface>& d) {
        d.Field("tag", &FootstepSurface::tag).Field("clips", &FootstepSurface::clips);
    }
};

}  // namespace kestro
