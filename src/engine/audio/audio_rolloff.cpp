/*
 * Computes a source's gain from its distance, then lets the spatial blend decide how much of that
 * effect is heard.
 */
#include "engine/audio/audio_rolloff.h"

#include <algorithm>

namespace engine {

float DistanceAttenuation(AudioRolloff rolloff, float distance, float min_distance, float max_distance) {
    min_distance = std::max(min_distance, 0.0f);
    // Keeps the bounds in order, as std::clamp requires.
    max_distance = std::max(max_distance, min_distance);
    const float d = std::clamp(distance, min_distance, max_distance);
    if (d <= min_distance) return 1.0f;
    // d is above min here, so max is too and the divisor is not zero. With min 2, max 10 and
    // distance 6, Linear gives 0.5 and Logarithmic 0.33.
    if (rolloff == AudioRolloff::Linear) return 1.0f - (d - min_distance) / (max_distance - min_distance);
    return min_distance / d;
}

float SpatialGain(AudioRolloff rolloff, float spatial_blend, float distance, float min_distance,
                  float max_distance) {
    const float blend = std::clamp(spatial_blend, 0.0f, 1.0f);
    const float attenuation = DistanceAttenuation(rolloff, distance, min_distance, max_distance);
    return 1.0f + (attenuation - 1.0f) * blend;
}

}  // namespace engine
