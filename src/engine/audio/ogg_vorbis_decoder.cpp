/*
 * Decodes an in-memory Ogg Vorbis stream into interleaved 16-bit samples through stb_vorbis. The
 * stream is opened, its channel count checked, and its frames pulled through a fixed stack buffer
 * until the library has no more. Refusals come back as readable text, and an empty string means
 * success. Callers must go by that text, since a stream found short at the end has already filled
 * the output.
 */
#include "engine/audio/ogg_vorbis_decoder.h"

#include <climits>
#include <memory>

// The implementation is compiled into Debian's libstb; only the declarations here.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {

std::string DescribeError(int error) {
    switch (error) {
        case VORBIS_outofmem: return "out of memory while decoding";
        case VORBIS_feature_not_supported: return "the stream uses an unsupported Vorbis feature";
        case VORBIS_too_many_channels: return "the stream has too many channels";
        case VORBIS_unexpected_eof: return "the stream is truncated";
        case VORBIS_invalid_setup:
        case VORBIS_invalid_stream: return "the Vorbis stream is corrupt";
        case VORBIS_ogg_skeleton_not_supported: return "Ogg skeleton streams are not supported";
        default: return "not a valid Ogg Vorbis stream (decoder error " + std::to_string(error) + ")";
    }
}

struct VorbisCloser {
    void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
};

}  // namespace

std::string DecodeOggVorbis(std::span<const std::uint8_t> bytes, DecodedAudio& out) {
    // The library takes the length as an int, so a larger size must be refused before the cast.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return "the stream is too large";
    int error = 0;
    std::unique_ptr<stb_vorbis, VorbisCloser> vorbis(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr));
    if (!vorbis) return DescribeError(error);

    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.channels != 1 && info.channels != 2)
        return "unsupported channel count " + std::to_string(info.channels) + " (only mono and stereo)";
    // Counts samples per channel; 0 means the length is unknown, and the truncation check at the
    // end is then skipped.
    const unsigned expected_frames = stb_vorbis_stream_length_in_samples(vorbis.get());

    out.frequency = static_cast<int>(info.sample_rate);
    out.channels = info.channels;
    out.samples.clear();
    out.samples.reserve(static_cast<std::size_t>(expected_frames) * static_cast<std::size_t>(info.channels));
    short buffer[4096];
    for (;;) {
        // The size argument counts shorts but the result counts frames: a full buffer is 4096 mono
        // frames or 2048 stereo ones, hence the multiplication below.
        const int frames = stb_vorbis_get_samples_short_interleaved(vorbis.get(), info.channels, buffer,
                                                                    static_cast<int>(std::size(buffer)));
        if (frames <= 0) break;
        out.samples.insert(out.samples.end(), buffer, buffer + frames * info.channels);
    }
    const std::size_t decoded_frames = out.samples.size() / static_cast<std::size_t>(info.channels);
    if (expected_frames != 0 && decoded_frames < expected_frames) return "the stream is truncated";
    return {};
}

}  // namespace engine
