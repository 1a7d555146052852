/*
 * Turns encoded bytes into a clip, or into an error that names it. LoadFile reads the whole file
 * and hands it to LoadMemory, which picks a decoder by the leading bytes and passes the decoded
 * samples on to Make. Make alone calls the private constructor, so decoded and generated clips
 * meet the same layout checks.
 */
#include "engine/audio/audio_clip.h"

#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/audio/ogg_vorbis_decoder.h"
#include "engine/audio/wav_codec.h"

namespace engine {
namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view magic) {
    // Data shorter than the magic, empty data included, simply does not match.
    if (bytes.size() < magic.size()) return false;
    for (std::size_t i = 0; i < magic.size(); ++i)
        if (bytes[i] != static_cast<std::uint8_t>(magic[i])) return false;
    return true;
}

AudioClipResult Failure(const std::string& name, const std::string& reason) {
    return {nullptr, "Audio: cannot load '" + name + "': " + reason};
}

}  // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), frequency_(frequency), channels_(channels), samples_(std::move(samples)) {}

AudioClipResult AudioClip::Make(std::string name, int frequency, int channels,
                                std::vector<std::int16_t> samples) {
    // Has to come before the modulo below, which would divide by zero for a channel count of 0.
    if (channels != 1 && channels != 2)
        return Failure(name, "unsupported channel count " + std::to_string(channels) +
                                 " (only mono and stereo)");
    if (frequency <= 0)
        return Failure(name, "sample rate must be positive, got " + std::to_string(frequency));
    // Five stereo samples would leave half a frame. Zero samples pass and give a clip of length 0.
    if (samples.size() % static_cast<std::size_t>(channels) != 0)
        return Failure(name, "sample count is not a whole number of frames");
    // std::make_shared cannot reach the private constructor, so the clip is made with new.
    return {std::shared_ptr<const AudioClip>(
                new AudioClip(std::move(name), frequency, channels, std::move(samples))),
            {}};
}

AudioClipResult AudioClip::LoadFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::ifstream file(path, std::ios::binary);
    if (!file) return Failure(name, "the file cannot be opened");
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    if (file.bad()) return Failure(name, "the file cannot be read");
    return LoadMemory(name, bytes);
}

AudioClipResult AudioClip::LoadMemory(std::string name, std::span<const std::uint8_t> bytes) {
    DecodedAudio decoded;
    std::string reason;
    if (StartsWith(bytes, "RIFF")) {
        reason = DecodeWav(bytes, decoded);
    } else if (StartsWith(bytes, "OggS")) {
        reason = DecodeOggVorbis(bytes, decoded);
    } else {
        reason = bytes.empty() ? "the data is empty" : "not a WAV or Ogg Vorbis file";
    }
    // An empty reason means the decoder succeeded and decoded is filled.
    if (!reason.empty()) return Failure(name, reason);
    return Make(std::move(name), decoded.frequency, decoded.channels, std::move(decoded.samples));
}

}  // namespace engine
