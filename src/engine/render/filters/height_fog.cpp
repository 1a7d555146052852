/*
 * Registers the fog component and describes its two colours and five numbers by name, each reached
 * through the nested settings struct. ToFilter copies that same struct, so a changed field takes
 * effect with the next filter built.
 */
#include "engine/render/filters/height_fog.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(HeightFog)

void HeightFog::Describe(Describer<HeightFog>& d) {
    d.Field("start_color", &HeightFog::settings, &HeightFogFilter::start_color)
        .Field("end_color", &HeightFog::settings, &HeightFogFilter::end_color)
        .Field("start_distance", &HeightFog::settings, &HeightFogFilter::start_distance)
        .Field("end_distance", &HeightFog::settings, &HeightFogFilter::end_distance)
        .Field("height", &HeightFog::settings, &HeightFogFilter::height)
        .Field("noise_end_distance", &HeightFog::settings, &HeightFogFilter::noise_end_distance)
        .Field("noise_strength", &HeightFog::settings, &HeightFogFilter::noise_strength);
}

}  // namespace engine
