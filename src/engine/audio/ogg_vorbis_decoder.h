#pragma once
// Ogg Vorbis, mono or stereo, decoded whole into 16-bit samples.
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/decoded_audio.h"

namespace engine {

// Empty on success, else the reason the data is refused.
std::string DecodeOggVorbis(std::span<const std::uint8_t> bytes, DecodedAudio& out);

}  // namespace engine
