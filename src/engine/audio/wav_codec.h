#pragma once
// RIFF/WAVE with PCM samples: 8-bit (unsigned) or 16-bit, mono or stereo, any rate.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/decoded_audio.h"

namespace engine {

class AudioClip;

// Empty on success, else the reason the data is refused.
std::string DecodeWav(std::span<const std::uint8_t> bytes, DecodedAudio& out);

// Always 16-bit PCM.
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);

// Writes atomically; empty on success, else an error naming the file.
std::string WriteWavFile(const std::filesystem::path& path, const AudioClip& clip);

}  // namespace engine
