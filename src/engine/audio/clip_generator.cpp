/*
 * Builds mono 16-bit clips from a function of the frame index. Both generators supply only a wave
 * in -1..1; Generate checks the settings, scales and rounds each value, and hands the samples to
 * AudioClip::Make. Bad input gives a null clip with a reason.
 */
#include "engine/audio/clip_generator.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace engine {
namespace {

constexpr int kMaxSampleRate = 384000;
constexpr double kMaxSeconds = 600.0;

std::string CheckSettings(const GeneratedClipSettings& settings) {
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(settings.seconds > 0.0 && settings.seconds <= kMaxSeconds))
        return "length must be above 0 and at most 600 seconds";
    if (settings.sample_rate <= 0 || settings.sample_rate > kMaxSampleRate)
        return "sample rate must be between 1 and 384000";
    if (!(settings.amplitude >= 0.0f && settings.amplitude <= 1.0f)) return "amplitude must be within 0..1";
    return {};
}

// `wave` maps a frame index to a value in -1..1.
AudioClipResult Generate(std::string name, const GeneratedClipSettings& settings,
                         const std::function<float(std::size_t)>& wave) {
    if (std::string reason = CheckSettings(settings); !reason.empty())
        return {nullptr, "Audio: cannot generate '" + name + "': " + reason};
    // Rounds to the nearest frame: 0.5 s at 44100 gives 22050.
    const auto frames = static_cast<std::size_t>(std::llround(settings.seconds * settings.sample_rate));
    std::vector<std::int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(wave(i) * settings.amplitude * 32767.0f));
    return AudioClip::Make(std::move(name), settings.sample_rate, 1, std::move(samples));
}

}  // namespace

AudioClipResult GenerateTone(std::string name, float tone_hz, const GeneratedClipSettings& settings) {
    if (!(tone_hz > 0.0f)) return {nullptr, "Audio: cannot generate '" + name + "': tone must be above 0 Hz"};
    // Radians per frame: 441 Hz at 44100 repeats every 100 frames. Generate refuses a zero sample
    // rate before the step is used.
    const double step = 2.0 * std::numbers::pi * tone_hz / settings.sample_rate;
    return Generate(std::move(name), settings,
                    [step](std::size_t i) { return static_cast<float>(std::sin(step * static_cast<double>(i))); });
}

AudioClipResult GenerateNoise(std::string name, std::uint32_t seed, const GeneratedClipSettings& settings) {
    // xorshift32: tiny and identical everywhere, unlike the standard distributions.
    std::uint32_t state = seed != 0 ? seed : 0x9E3779B9u;
    // Each call advances the shared state, so the samples depend on Generate asking once per
    // frame, in order.
    return Generate(std::move(name), settings, [&state](std::size_t) {
        // Zero would stay zero through these shifts, hence the replacement for a zero seed.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps 1 to just above -1 and 4294967295 to exactly 1.
        return static_cast<float>(static_cast<double>(state) / 2147483647.5 - 1.0);
    });
}

}  // namespace engine
