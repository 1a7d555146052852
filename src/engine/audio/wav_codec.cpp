/*
 * Converts between RIFF/WAVE bytes and 16-bit samples. Decoding walks the chunks once, remembers
 * the format and the data wherever they stand, and converts only after the walk, so the two may
 * come in either order and unknown chunks are passed over. The output is written only when every
 * check has passed. Encoding emits one fixed layout, a 44-byte header followed by the samples, and
 * the file writer puts those bytes on disk. Refused input and failed writes are returned as text,
 * empty on success.
 */
#include "engine/audio/wav_codec.h"

#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/persistence/file_io.h"

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Little-endian, as RIFF is; the caller makes sure that at + 1 lies inside the bytes.
std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    // Widened before the shift, since a top byte of 0x80 or more would not fit a signed int.
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

bool ChunkIs(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view id) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data() + at), 4) == id;
}

void WriteU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// Writes the low half first, so 0x12345678 becomes 78 56 34 12.
void WriteU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    WriteU16(out, value & 0xFFFF);
    WriteU16(out, value >> 16);
}

void WriteTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    for (char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

struct WavFormat {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t block_align = 0;
    std::uint16_t bits = 0;
};

std::string ReadFormat(std::span<const std::uint8_t> chunk, WavFormat& format) {
    if (chunk.size() < 16) return "the 'fmt ' chunk is too short";
    format.tag = ReadU16(chunk, 0);
    format.channels = ReadU16(chunk, 2);
    format.rate = ReadU32(chunk, 4);
    format.block_align = ReadU16(chunk, 12);
    format.bits = ReadU16(chunk, 14);
    // Extensible headers carry the real encoding in the first two bytes of the sub-format GUID.
    if (format.tag == kFormatExtensible && chunk.size() >= 26) format.tag = ReadU16(chunk, 24);
    if (format.tag != kFormatPcm)
        return "unsupported encoding (format tag " + std::to_string(format.tag) + ", only PCM)";
    if (format.bits != 8 && format.bits != 16)
        return "unsupported " + std::to_string(format.bits) + "-bit samples (only 8 and 16)";
    if (format.channels != 1 && format.channels != 2)
        return "unsupported channel count " + std::to_string(format.channels) +
               " (only mono and stereo)";
    // The rate ends up in an int, so it must fit one.
    if (format.rate == 0 || format.rate > 0x7FFFFFFF) return "the sample rate is invalid";
    // For 16-bit stereo this must be 2 * 16 / 8 = 4. It also makes block_align nonzero, which the
    // remainder taken in DecodeWav relies on.
    if (format.block_align != format.channels * format.bits / 8)
        return "the block align does not match the channels and sample size";
    return {};
}

}  // namespace

std::string DecodeWav(std::span<const std::uint8_t> bytes, DecodedAudio& out) {
    if (bytes.size() < 12 || !ChunkIs(bytes, 0, "RIFF") || !ChunkIs(bytes, 8, "WAVE"))
        return "not a RIFF/WAVE file";

    WavFormat format;
    bool has_format = false;
    std::span<const std::uint8_t> data;
    bool has_data = false;
    std::size_t at = 12;
    // Here at never exceeds the size, so the unsigned subtraction cannot wrap. Fewer than 8 bytes
    // at the end cannot hold a chunk header and are ignored.
    while (bytes.size() - at >= 8) {
        const std::uint32_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Compared with what is left rather than as body + size, which could overflow where size_t
        // is 32 bits.
        if (size > bytes.size() - body) {
            return "the '" + std::string(reinterpret_cast<const char*>(bytes.data() + at), 4) +
                   "' chunk runs past the end of the data";
        }
        const auto chunk = bytes.subspan(body, size);
        if (ChunkIs(bytes, at, "fmt ")) {
            if (std::string error = ReadFormat(chunk, format); !error.empty()) return error;
            has_format = true;
        } else if (ChunkIs(bytes, at, "data")) {
            data = chunk;
            has_data = true;
        }
        at = body + size + (size & 1);  // chunks are padded to an even size
        // A final odd chunk may lack its padding byte, which puts at one past the end.
        if (at > bytes.size()) break;
    }
    if (!has_format) return "the 'fmt ' chunk is missing";
    if (!has_data) return "the 'data' chunk is missing";
    if (data.size() % format.block_align != 0) return "the 'data' chunk ends in the middle of a frame";

    out.frequency = static_cast<int>(format.rate);
    out.channels = format.channels;
    out.samples.clear();
    // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512.
    if (format.bits == 8) {
        out.samples.reserve(data.size());
        for (std::uint8_t value : data)
            out.samples.push_back(static_cast<std::int16_t>((value - 128) * 256));
    } else {
        out.samples.reserve(data.size() / 2);
        for (std::size_t i = 0; i < data.size(); i += 2)
            out.samples.push_back(static_cast<std::int16_t>(ReadU16(data, i)));
    }
    return {};
}

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip) {
    const auto channels = static_cast<std::uint32_t>(clip.Channels());
    const auto rate = static_cast<std::uint32_t>(clip.Frequency());
    const auto data_size = static_cast<std::uint32_t>(clip.Samples().size() * 2);

    std::vector<std::uint8_t> out;
    out.reserve(44 + data_size);
    WriteTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 1000 stereo frames make 4000 data bytes,
    // 4036 here and 4044 in all.
    WriteU32(out, 36 + data_size);
    WriteTag(out, "WAVE");
    WriteTag(out, "fmt ");
    WriteU32(out, 16);
    WriteU16(out, kFormatPcm);
    WriteU16(out, channels);
    WriteU32(out, rate);
    // Bytes per second: 44100 Hz stereo gives 176400.
    WriteU32(out, rate * channels * 2);
    WriteU16(out, channels * 2);
    WriteU16(out, 16);
    WriteTag(out, "data");
    WriteU32(out, data_size);
    for (std::int16_t sample : clip.Samples()) WriteU16(out, static_cast<std::uint16_t>(sample));
    return out;
}

std::string WriteWavFile(const std::filesystem::path& path, const AudioClip& clip) {
    const std::vector<std::uint8_t> bytes = EncodeWav(clip);
    try {
        // The view carries its length, so zero bytes among the samples do not end it early.
        WriteTextFileAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const FileError& error) {
        return "cannot write '" + path.string() + "': " + error.Reason();
    }
    return {};
}

}  // namespace engine
