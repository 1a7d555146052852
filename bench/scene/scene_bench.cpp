// Scene changes and checkpoint saves happen during play, so both stay short:
// loading a 5,000-object scene at most 50 ms (printed beside parsing its JSON
// alone), an auto-save write of 1,000 fields at most 5 ms and of 10,000 fields
// at most 10 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/core_registration.h"
#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/persistence/data_folder.h"
#include "engine/persistence/file_io.h"
#include "engine/persistence/json_record.h"
#include "engine/scene/scene_manager.h"

namespace bench {

// A typical level component: a few tuning values, a reference and saved state.
class BenchDoor : public engine::Component {
    KESTRO_COMPONENT(BenchDoor, engine::Component)

public:
    float speed = 1.0f;
    engine::Vector3 offset{0.0f};
    bool is_open = false;                    // saved
    int opened_count = 0;                    // saved
    float angle = 0.0f;                      // saved
    engine::Ref<engine::SceneObject> frame;  // saved
};

KESTRO_REGISTER(BenchDoor)
void BenchDoor::Describe(engine::Describer<BenchDoor>& d) {
    d.Field("speed", &BenchDoor::speed)
        .Field("offset", &BenchDoor::offset)
        .Field("is_open", &BenchDoor::is_open, engine::kFieldSaved)
        .Field("opened_count", &BenchDoor::opened_count, engine::kFieldSaved)
        .Field("angle", &BenchDoor::angle, engine::kFieldSaved)
        .Field("frame", &BenchDoor::frame, engine::kFieldSaved);
}

namespace {

// Rooms of one root and four children; every door refers to its room.
std::string SceneText(int objects) {
    std::string text = R"({"name": "bench", "objects": [)";
    for (int room = 0; room * 5 < objects; ++room) {
        const std::string id = "room" + std::to_string(room);
        text += (room ? "," : "") + std::string(R"({"id": ")") + id + R"(", "name": "Room", "position": [)" +
                std::to_string(room) + R"(, 0, 2], "children": [)";
        for (int child = 0; child < 4; ++child) {
            text += (child ? "," : "") + std::string(R"({"name": "Door)") + std::to_string(child) +
                    R"(", "rotation": [0, 90, 0], "components": [{"type": "BenchDoor", "fields": {"speed": 2.5,
                       "offset": [0, 1, 0], "opened_count": 3, "frame": {"ref": ")" +
                    id + R"("}}}]})";
        }
        text += "]}";
    }
    return text + "]}";
}

class BenchContent {
public:
    explicit BenchContent(int objects) {
        engine::RegisterCoreTypes();
        BenchDoor::StaticType();  // the scene names it
        std::string pattern = (std::filesystem::temp_directory_path() / "kestro-bench-scene-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        root_ = pattern;
        std::filesystem::create_directories(root_ / "content" / "scenes");
        std::ofstream(root_ / "content" / "build.json") << R"({"scenes": ["bench"]})";
        std::ofstream(root_ / "content" / "scenes" / "bench.json") << SceneText(objects);
        engine::DataFolder::SetOverride(root_ / "data");
    }
    ~BenchContent() {
        engine::DataFolder::ClearOverride();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    std::filesystem::path Content() const { return root_ / "content"; }

private:
    std::filesystem::path root_;
};

// Each iteration replaces the loaded scene with a fresh copy of itself.
void BM_LoadScene(benchmark::State& state) {
    BenchContent content(static_cast<int>(state.range(0)));
    engine::World world;
    auto& scenes = world.AddService(std::make_unique<engine::SceneManager>(world, content.Content(), "scene_state.json"));
    for (auto _ : state) {
        scenes.LoadScene(0);
        world.Step(0.016f);
    }
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
}
BENCHMARK(BM_LoadScene)->Arg(5000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The JSON reading alone of the same scene file, to show what a load adds to it.
void BM_ParseSceneJson(benchmark::State& state) {
    const std::string text = SceneText(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::ParseJson(text));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseSceneJson)->Arg(5000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Doors of 4 saved fields each (4 of every 5 objects), merged into the existing
// file and written atomically.
void BM_AutoSaveWrite(benchmark::State& state) {
    BenchContent content(static_cast<int>(state.range(0)) * 5 / 16);
    engine::World world;
    auto& scenes = world.AddService(std::make_unique<engine::SceneManager>(world, content.Content(), "scene_state.json"));
    scenes.LoadScene(0);
    world.Step(0.016f);
    int fields = 0;
    for (const auto& door : world.FindObjectsOfType<BenchDoor>()) {
        door->is_open = true;
        fields += 4;
    }
    for (auto _ : state) {
        if (!scenes.GetAutoSave().SaveNow()) state.SkipWithError("save failed");
    }
    state.counters["fields"] = fields;
    // What of it is the disk: the same bytes written atomically (two syncs) alone.
    const std::filesystem::path file = scenes.GetAutoSave().FilePath();
    const std::string text = engine::ReadTextFile(file);
    constexpr int kWrites = 20;
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < kWrites; ++i) engine::WriteTextFileAtomic(file, text);
    state.counters["atomic_write_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count() / kWrites;
}
BENCHMARK(BM_AutoSaveWrite)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
