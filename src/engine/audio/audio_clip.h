#pragma once
// Decoded sound data: 16-bit interleaved samples, mono or stereo, any rate.
// Clips are immutable once made and shared between sources.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// A clip or the reason there is none. The error names the clip and what is wrong.
struct AudioClipResult {
    std::shared_ptr<const AudioClip> clip;
    std::string error;

    explicit operator bool() const { return clip != nullptr; }
};

class AudioClip {
public:
    // Checks the layout: 1 or 2 channels, a positive rate, whole frames.
    static AudioClipResult Make(std::string name, int frequency, int channels,
                                std::vector<std::int16_t> samples);

    // WAV (PCM 8/16-bit) or Ogg Vorbis, told apart by their first bytes.
    static AudioClipResult LoadFile(const std::filesystem::path& path);
    static AudioClipResult LoadMemory(std::string name, std::span<const std::uint8_t> bytes);

    const std::string& Name() const { return name_; }
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }
    std::size_t FrameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    double Length() const { return static_cast<double>(FrameCount()) / frequency_; }
    // Interleaved: left, right, left, right... for stereo.
    const std::vector<std::int16_t>& Samples() const { return samples_; }

private:
    AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> samples);

    std::string name_;
    int frequency_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

}  // namespace engine
