#pragma once
// Distance attenuation of 3D sources. Both backends use these numbers, so the silent
// backend reports exactly the gain OpenAL is driven with.
#include "engine/core/enum_names.h"

namespace engine {

enum class AudioRolloff { Logarithmic, Linear };
template <>
struct EnumNames<AudioRolloff> {
    static constexpr std::string_view kNames[] = {"Logarithmic", "Linear"};
};

// Gain 0..1 at `distance`; full gain up to min_distance, and the curve holds still past
// max_distance. Logarithmic: min / d. Linear: falls from 1 at min to 0 at max.
float DistanceAttenuation(AudioRolloff rolloff, float distance, float min_distance, float max_distance);

// Blends the 2D gain (1) with the attenuation by spatial_blend 0..1.
float SpatialGain(AudioRolloff rolloff, float spatial_blend, float distance, float min_distance,
                  float max_distance);

}  // namespace engine
