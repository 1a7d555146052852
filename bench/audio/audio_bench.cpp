/*
 * Times two separate audio paths: the per-frame update of a server full of playing sources, and
 * the decoding of a WAV file held in memory. Both use generated clips, so no asset files are
 * needed, and the clips are made before the timed loops begin.
 */
#include <benchmark/benchmark.h>

#include "engine/audio/audio_server.h"
#include "engine/audio/clip_generator.h"
#include "engine/audio/wav_codec.h"

namespace engine {
namespace {

// One frame of a busy scene: every source 3D, moving, with a one-shot beside its loop.
void BM_ServerUpdate(benchmark::State& state) {
    AudioServer server({.force_silent = true});
    const auto loop_clip = GenerateTone("loop", 220.0f, {.seconds = 2.0, .sample_rate = 8000}).clip;
    const auto shot_clip = GenerateTone("shot", 880.0f, {.seconds = 0.5, .sample_rate = 8000}).clip;
    server.Mixer().AddGroup("SFX");
    std::vector<AudioSourceId> ids;
    for (int i = 0; i < state.range(0); ++i) {
        const auto id = server.CreateSource();
        server.SetClip(id, loop_clip);
        server.SetSettings(id, {.loop = true, .spatial_blend = 1.0f, .output_group = "SFX"});
        server.Play(id);
        ids.push_back(id);
    }
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // Sources stand in rows of 16 and drift along x. Source 35 sits at x = 3 + t, z = 2.
            server.SetPosition(ids[i], {static_cast<float>(i % 16) + t, 0.0f, static_cast<float>(i / 16)});
            // Starts a shot only when the last one has ended, so a source has at most one beside
            // its loop.
            if (server.PlayingOneShots(ids[i]) == 0) server.PlayOneShot(ids[i], shot_clip);
        }
        server.Update(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ServerUpdate)->Arg(32)->Arg(256);

void BM_DecodeWav(benchmark::State& state) {
    const auto clip = GenerateNoise("noise", 1, {.seconds = 1.0, .sample_rate = 44100}).clip;
    const auto bytes = EncodeWav(*clip);
    for (auto _ : state) benchmark::DoNotOptimize(AudioClip::LoadMemory("noise.wav", bytes));
    // Throughput counts the encoded bytes, not the decoded samples.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeWav);

}  // namespace
}  // namespace engine
