#pragma once
// Placeholder sounds made in memory: a sine tone or white noise, mono 16-bit.
#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

struct GeneratedClipSettings {
    double seconds = 1.0;
    int sample_rate = 44100;
    float amplitude = 0.5f;  // 0..1 of full scale
};

AudioClipResult GenerateTone(std::string name, float tone_hz, const GeneratedClipSettings& settings = {});
// The same seed always gives the same samples, on every platform.
AudioClipResult GenerateNoise(std::string name, std::uint32_t seed, const GeneratedClipSettings& settings = {});

}  // namespace engine
