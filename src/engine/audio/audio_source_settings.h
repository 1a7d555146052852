#pragma once
// How a source sounds: what a component holds and hands to the server whole.
#include <string>

#include "engine/audio/audio_rolloff.h"

namespace engine {

struct AudioSourceSettings {
    float volume = 1.0f;           // 0..1
    float pitch = 1.0f;            // the server keeps it within 0.01..4
    bool loop = false;
    bool mute = false;
    float spatial_blend = 0.0f;    // 0: 2D .. 1: 3D
    float min_distance = 1.0f;     // full gain up to here; at least 0
    float max_distance = 500.0f;   // the curve holds still past here; below min acts as min
    AudioRolloff rolloff_mode = AudioRolloff::Logarithmic;
    std::string output_group = {};  // mixer group; empty: Master

    friend bool operator==(const AudioSourceSettings&, const AudioSourceSettings&) = default;
};

}  // namespace engine
