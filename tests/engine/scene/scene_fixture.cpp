/*
 * Gives a scene test a scratch content root and data folder, one world, and a trace shared by its
 * test components. A test writes its scene files and build list first, then asks for the manager
 * or loads a scene, and reads the order of lifecycle calls back from the trace.
 */
#include "scene_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/persistence/data_folder.h"

namespace engine::testing {

std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

KESTRO_REGISTER(Tracer)
void Tracer::Describe(Describer<Tracer>& d) {
    d.Field("label", &Tracer::label)
        .Field("speed", &Tracer::speed)
        .Field("turn_speed", &Tracer::turn_speed)
        .Field("count", &Tracer::count, kFieldSaved)
        .Field("target", &Tracer::target, kFieldSaved)
        .Field("partner", &Tracer::partner)
        .Field("sound", &Tracer::sound);
}

KESTRO_REGISTER(EarlyTracer)
void EarlyTracer::Describe(Describer<EarlyTracer>& d) { d.Priority(-10); }

SceneTest::SceneTest() {
    content_ = root_ / "content";
    data_ = root_ / "data";
    std::filesystem::create_directories(content_ / "scenes");
    std::filesystem::create_directories(content_ / "templates");
    DataFolder::SetOverride(data_);
    Trace().clear();
    world.GetTime().fixed_delta_time = 1.0f;  // keeps physics steps out of the way
}

SceneTest::~SceneTest() {
    DataFolder::ClearOverride();
}

void SceneTest::WriteContent(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories((content_ / relative).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it; an existing file is replaced.
    std::ofstream(content_ / relative) << text;
}

void SceneTest::WriteBuildList(const std::vector<std::string>& scenes) const {
    std::string list;
    // Names go in unescaped, so they must hold no quotes. For splash and level the list becomes
    // "splash", "level"; with no scenes the array stays empty.
    for (const auto& scene : scenes) list += (list.empty() ? "\"" : ", \"") + scene + "\"";
    WriteContent("build.json", "{\"scenes\": [" + list + "]}");
}

SceneManager& SceneTest::Manager() {
    // The world owns the manager; this pointer lets later calls reuse it.
    if (manager_ == nullptr) manager_ = &world.AddService(std::make_unique<SceneManager>(world, content_, kSaveFileName));
    return *manager_;
}

void SceneTest::LoadNow(int build_index) {
    Manager().LoadScene(build_index);
    world.Step(0.1f);
}

void SceneTest::WriteSaveFile(const std::string& text) const {
    std::filesystem::create_directories(data_);
    std::ofstream(SaveFile()) << text;
}

std::string SceneTest::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine::testing
