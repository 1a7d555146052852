// The component auto-save writes records of about a thousand fields; one such
// write, compact and atomic, should take at most 5 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/persistence/file_io.h"
#include "engine/persistence/json_record.h"

namespace {

engine::Json ThousandFieldRecord() {
    engine::Json record = engine::Json::object();
    for (int i = 0; i < 1000; ++i) {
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
    std::string pattern = (std::filesystem::temp_directory_path() / "kestro-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

void BM_WriteCompactJson(benchmark::State& state) {
    const engine::Json record = ThousandFieldRecord();
    for (auto _ : state) benchmark::DoNotOptimize(engine::WriteCompactJson(record));
}
BENCHMARK(BM_WriteCompactJson)->Unit(benchmark::kMicrosecond);

void BM_WriteRecordAtomically(benchmark::State& state) {
    const engine::Json record = ThousandFieldRecord();
    const std::filesystem::path folder = MakeTempFolder();
    const std::filesystem::path file = folder / "autosave.json";
    for (auto _ : state) engine::WriteTextFileAtomic(file, engine::WriteCompactJson(record));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(engine::ReadTextFile(file).size()));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteRecordAtomically)->Unit(benchmark::kMillisecond);

void BM_ReadRecordFields(benchmark::State& state) {
    const std::string text = engine::WriteCompactJson(ThousandFieldRecord());
    for (auto _ : state) {
        const engine::Json record = engine::ParseJson(text);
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

}  // namespace
