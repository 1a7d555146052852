#include "engine/render/filters/height_fog.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(HeightFog)

void HeightFog::Describe(Describer<HeightFog>& d) {
    d.Field("startColor", &HeightFog::start_color)
        .Field("endColor", &HeightFog::end_color)
        .Field("startDistance", &HeightFog::start_distance)
        .Field("endDistance", &HeightFog::end_distance)
        .Field("height", &HeightFog::height)
        .Field("noiseEndDistance", &HeightFog::noise_end_distance)
        .Field("noiseStrength", &HeightFog::noise_strength);
}

ScreenFilter HeightFog::ToFilter() const {
    HeightFogFilter filter;
    filter.start_color = start_color;
    filter.end_color = end_color;
    filter.start_distance = start_distance;
    filter.end_distance = end_distance;
    filter.height = height;
    filter.noise_end_distance = noise_end_distance;
    filter.noise_strength = noise_strength;
    return filter;
}

}  // namespace engine
