#pragma once
// What a decoder hands back before it becomes an AudioClip.
#include <cstdint>
#include <vector>

namespace engine {

struct DecodedAudio {
    int frequency = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;  // interleaved
};

}  // namespace engine
