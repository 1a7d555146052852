/*
 * Checks loading, writing and generating audio clips, with files in temporary folders and WAV data
 * built byte by byte. Loads and generators return a result that tests true on success and
 * otherwise carries an error text, while WriteWavFile returns an empty string or the error. Most
 * refusals are compared with the full message, so a changed wording fails here. Generated tones
 * and noise serve as known samples for the write and read tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_generator.h"
#include "engine/audio/wav_codec.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// WAV numbers are little-endian: the low byte goes first, whatever the machine's own order.
void PutU16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// Low half first, then the high half: 16000 is 0x3E80 and becomes 80 3E 00 00.
void PutU32(std::vector<std::uint8_t>& out, unsigned value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// Copies exactly four characters and no terminator, so the tag must have at least four; "fmt "
// needs its trailing space.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// The defaults describe a valid file: PCM, mono, 8000 Hz, 16 bits. Designated initialisers must
// name the fields in this order.
struct WavHeader {
    unsigned tag = 1;
    unsigned channels = 1;
    unsigned rate = 8000;
    unsigned bits = 16;
};

// A hand-made WAV: each test bends one field to show one refusal.
std::vector<std::uint8_t> WavBytes(const WavHeader& header, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // The size of what follows this field: 4 bytes for "WAVE", 24 for the fmt chunk, 8 for the
    // data chunk's head, then the samples.
    PutU32(out, static_cast<unsigned>(36 + data.size()));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    // Length of the fmt chunk's body, the six fields below.
    PutU32(out, 16);
    PutU16(out, header.tag);
    PutU16(out, header.channels);
    PutU32(out, header.rate);
    // Bytes per second, then bytes per frame. For stereo at 11025 Hz with 8 bits these are 22050
    // and 2.
    PutU32(out, header.rate * header.channels * header.bits / 8);
    PutU16(out, header.channels * header.bits / 8);
    PutU16(out, header.bits);
    PutTag(out, "data");
    // This size field starts at byte 40 and the samples at byte 44; the tests below that patch
    // bytes rely on these offsets.
    PutU32(out, static_cast<unsigned>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(AudioClipTest, GeneratedWavFileReadsBackWithItsLengthAndSamples) {
    TempFolder folder;
    const auto tone = GenerateTone("tone", 440.0f, {.seconds = 0.75, .sample_rate = 16000, .amplitude = 0.8f});
    ASSERT_TRUE(tone) << tone.error;
    const fs::path path = folder.Path() / "tone.wav";
    ASSERT_EQ(WriteWavFile(path, *tone.clip), "");

    const auto loaded = AudioClip::LoadFile(path);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_DOUBLE_EQ(loaded.clip->Length(), 0.75);
    EXPECT_EQ(loaded.clip->Frequency(), 16000);
    EXPECT_EQ(loaded.clip->Channels(), 1);
    // A loaded clip is named after its path, not after the "tone" it was generated as.
    EXPECT_EQ(loaded.clip->Name(), path.string());
    // Samples are 16-bit in memory and in the file, so they must come back equal, not just close.
    EXPECT_EQ(loaded.clip->Samples(), tone.clip->Samples());
    // The write went through a temporary file that is gone now.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(AudioClipTest, WavWriteReplacesAnExistingFileAndReportsAnUnwritableFolder) {
    TempFolder folder;
    const fs::path path = folder.Path() / "noise.wav";
    const auto short_noise = GenerateNoise("noise", 7, {.seconds = 0.1, .sample_rate = 8000});
    const auto long_noise = GenerateNoise("noise", 7, {.seconds = 0.2, .sample_rate = 8000});
    ASSERT_EQ(WriteWavFile(path, *short_noise.clip), "");
    // The second clip is twice as long, so the length read back tells whether the old file was
    // replaced.
    ASSERT_EQ(WriteWavFile(path, *long_noise.clip), "");
    EXPECT_DOUBLE_EQ(AudioClip::LoadFile(path).clip->Length(), 0.2);

    const fs::path missing = folder.Path() / "no_folder" / "x.wav";
    // The end of the message is the system's own text for a missing folder.
    EXPECT_EQ(WriteWavFile(missing, *short_noise.clip),
              "cannot write '" + missing.string() + "': No such file or directory");
}

TEST(AudioClipTest, EightBitStereoWavBecomesSixteenBitFrames) {
    // 8-bit WAV samples are unsigned with silence at 128, so each becomes (value - 128) * 256: 0
    // gives -32768, 255 gives 32512 and 64 gives -16384. Four bytes in two channels make two
    // frames.
    const auto bytes = WavBytes({.channels = 2, .rate = 11025, .bits = 8}, {0, 128, 255, 64});
    const auto loaded = AudioClip::LoadMemory("eight", bytes);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.clip->Channels(), 2);
    EXPECT_EQ(loaded.clip->FrameCount(), 2u);
    EXPECT_EQ(loaded.clip->Samples(), (std::vector<std::int16_t>{-32768, 0, 32512, -16384}));
}

TEST(AudioClipTest, BadWavDataIsRefusedWithTheReason) {
    const std::vector<std::uint8_t> two_frames{1, 0, 2, 0};
    auto not_wave = WavBytes({}, two_frames);
    // Byte 8 is the first letter of "WAVE".
    not_wave[8] = 'X';
    auto data_too_long = WavBytes({}, two_frames);
    // Byte 40 is the low byte of the data size, which now claims 9 bytes where 4 follow.
    data_too_long[40] = 9;
    auto no_data = WavBytes({}, {});
    // Cuts the file right after the fmt chunk, which takes the data chunk's head away as well.
    no_data.resize(36);

    // The reason is the part after the common prefix, which is added in the loop. Each row keeps
    // the rest of the data valid enough to reach the check it is about.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string reason;
    } cases[] = {
        {"empty", {}, "the data is empty"},
        {"unknown format", {'I', 'D', '3', 4, 0, 0}, "not a WAV or Ogg Vorbis file"},
        {"RIFF without WAVE", not_wave, "not a RIFF/WAVE file"},
        {"float samples", WavBytes({.tag = 3, .bits = 32}, two_frames),
         "unsupported encoding (format tag 3, only PCM)"},
        {"24-bit", WavBytes({.bits = 24}, {0, 0, 0}), "unsupported 24-bit samples (only 8 and 16)"},
        {"six channels", WavBytes({.channels = 6}, std::vector<std::uint8_t>(12)),
         "unsupported channel count 6 (only mono and stereo)"},
        {"zero rate", WavBytes({.rate = 0}, two_frames), "the sample rate is invalid"},
        {"data past the end", data_too_long, "the 'data' chunk runs past the end of the data"},
        {"no data chunk", no_data, "the 'data' chunk is missing"},
        {"half a frame", WavBytes({}, {1, 0, 2}), "the 'data' chunk ends in the middle of a frame"},
    };
    for (const auto& c : cases) {
        const auto loaded = AudioClip::LoadMemory("bad.wav", c.bytes);
        EXPECT_FALSE(loaded) << c.what;
        EXPECT_EQ(loaded.error, "Audio: cannot load 'bad.wav': " + c.reason) << c.what;
    }
}

TEST(AudioClipTest, FileErrorsNameTheFile) {
    TempFolder folder;
    const fs::path path = folder.Path() / "broken.wav";
    // The explicit length keeps the zero bytes; without it the string would end at the first one.
    // The size 4 covers just "WAVE", so the file is well formed but has no chunks.
    const std::string header("RIFF\x04\0\0\0WAVE", 12);
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // LoadFile opens the file.
    std::ofstream(path, std::ios::binary) << header;
    EXPECT_EQ(AudioClip::LoadFile(path).error, "Audio: cannot load '" + path.string() + "': the 'fmt ' chunk is missing");

    const fs::path missing = folder.Path() / "missing.ogg";
    EXPECT_EQ(AudioClip::LoadFile(missing).error, "Audio: cannot load '" + missing.string() + "': the file cannot be opened");
}

TEST(AudioClipTest, OggVorbisDecodesWholeAndTruncationIsAnError) {
    const fs::path path = fs::path(KESTRO_AUDIO_TEST_DATA) / "tone_stereo_22050.ogg";
    const auto loaded = AudioClip::LoadFile(path);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.clip->Channels(), 2);
    EXPECT_EQ(loaded.clip->Frequency(), 22050);
    // 11025 frames at 22050 Hz are the 0.5 s checked next.
    EXPECT_EQ(loaded.clip->FrameCount(), 11025u);
    EXPECT_DOUBLE_EQ(loaded.clip->Length(), 0.5);

    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // 40 bytes end inside the first Ogg page, before the headers are complete; half of the file
    // ends later in the stream. Only the prefix is compared, as the reason may differ between the
    // two.
    for (std::size_t keep : {std::size_t{40}, bytes.size() / 2}) {
        const auto cut = AudioClip::LoadMemory("cut.ogg", std::span(bytes).first(keep));
        EXPECT_FALSE(cut) << keep;
        EXPECT_TRUE(cut.error.starts_with("Audio: cannot load 'cut.ogg': ")) << cut.error;
    }
}

TEST(AudioClipTest, GeneratorsCheckTheirSettingsAndNoiseRepeatsPerSeed) {
    // Each call breaks one setting and leaves the others at their defaults, so the message can
    // name just that one.
    EXPECT_EQ(GenerateTone("t", 440.0f, {.seconds = 0.0}).error,
              "Audio: cannot generate 't': length must be above 0 and at most 600 seconds");
    EXPECT_EQ(GenerateTone("t", 0.0f).error, "Audio: cannot generate 't': tone must be above 0 Hz");
    EXPECT_EQ(GenerateNoise("n", 1, {.sample_rate = 0}).error,
              "Audio: cannot generate 'n': sample rate must be between 1 and 384000");
    EXPECT_EQ(GenerateNoise("n", 1, {.amplitude = 2.0f}).error,
              "Audio: cannot generate 'n': amplitude must be within 0..1");

    // 0.05 s at 8000 Hz makes the 400 frames checked below.
    const GeneratedClipSettings settings{.seconds = 0.05, .sample_rate = 8000, .amplitude = 1.0f};
    const auto a = GenerateNoise("a", 42, settings);
    const auto b = GenerateNoise("b", 42, settings);
    const auto c = GenerateNoise("c", 43, settings);
    // The first two clips share a seed and differ in name, so the samples depend on the seed and
    // not on the name.
    EXPECT_EQ(a.clip->Samples(), b.clip->Samples());
    EXPECT_NE(a.clip->Samples(), c.clip->Samples());
    EXPECT_EQ(a.clip->FrameCount(), 400u);
}

}  // namespace
}  // namespace engine
