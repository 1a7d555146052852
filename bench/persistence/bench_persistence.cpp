// The component auto-save writes records of about a thousand fields; one such
// write, compact and atomic, should take at most 5 ms. Reading grows linearly
// with the size of an object: 10,000 keys at most 5 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/persistence/file_io.h"
#include "engine/persistence/json_record.h"

namespace {

// Even fields hold floats and odd ones integers, so both number formats are exercised: field_0 is
// -12.5, field_1 is 7919 and field_2 is about -11.76. The product i * 7919 fits a 32-bit int up to
// about 271,000 fields, and the largest record here has 100,000.
engine::Json FlatRecord(int fields) {
    engine::Json record = engine::Json::object();
    for (int i = 0; i < fields; ++i) {
        const std::string key = "field_" + std::to_string(i);
        if (i % 2 == 0) {
            record[key] = static_cast<float>(i) * 0.37f - 12.5f;
        } else {
            record[key] = i * 7919;
        }
    }
    return record;
}

std::filesystem::path MakeTempFolder() {
    // mkdtemp writes the final name over the X characters, so it needs a writable buffer, and the
    // same string then holds the path. The caller removes the folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "kestro-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

void BM_WriteCompactJson(benchmark::State& state) {
    const engine::Json record = FlatRecord(1000);
    for (auto _ : state) benchmark::DoNotOptimize(engine::WriteCompactJson(record));
}
BENCHMARK(BM_WriteCompactJson)->Unit(benchmark::kMicrosecond);

void BM_WriteRecordAtomically(benchmark::State& state) {
    const engine::Json record = FlatRecord(1000);
    const std::filesystem::path folder = MakeTempFolder();
    const std::filesystem::path file = folder / "autosave.json";
    // Times the formatting and the file write together, replacing the same file in each pass.
    for (auto _ : state) engine::WriteTextFileAtomic(file, engine::WriteCompactJson(record));
    // The size is read back once after the loop, as the record does not change.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(engine::ReadTextFile(file).size()));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteRecordAtomically)->Unit(benchmark::kMillisecond);

void BM_ReadRecordFields(benchmark::State& state) {
    const std::string text = engine::WriteCompactJson(FlatRecord(1000));
    for (auto _ : state) {
        const engine::Json record = engine::ParseJson(text);
        // Integer fields are read into a float as well. The sum gives the reads a visible result,
        // so the optimiser cannot drop them.
        float sum = 0.0f;
        for (const auto& [key, value] : record.items()) {
            float field = 0.0f;
            engine::ReadValue(value, field);
            sum += field;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadRecordFields)->Unit(benchmark::kMicrosecond);

void BM_ParseFlatObject(benchmark::State& state) {
    // Only parsing is timed. The sizes grow tenfold, so linear cost shows as tenfold times.
    const std::string text = engine::WriteCompactJson(FlatRecord(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(engine::ParseJson(text));
    state.counters["keys"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ParseFlatObject)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
