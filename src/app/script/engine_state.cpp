/*
 * Lets scripts read engine values by name as JSON. One table pairs each name with the function
 * that reads it, and the name test, the list of names and the read itself all go through that
 * table, so a new value needs only a new row. Some readers ask a service of the given world;
 * others read static engine state, which is not tied to that world.
 */
#include "app/script/engine_state.h"

#include "app/script/object_paths.h"
#include "app/script/script_step.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_service.h"
#include "engine/core/field_codec.h"
#include "engine/render/camera/camera_component.h"
#include "engine/render/filters/screen_filter_component.h"
#include "engine/render/lights/render_settings.h"
#include "engine/render/quality/quality_control.h"
#include "engine/render/render_registry.h"
#include "engine/render/window/screen.h"

namespace app {
namespace {

using engine::Json;

// The filter components the renderer takes this frame, camera by camera, by type.
Json ScreenFilters(const engine::World& world) {
    Json names = Json::array();
    const auto* live = world.GetService<engine::RenderRegistry>();
    // Without a render registry the answer is an empty list, not a script failure.
    if (live == nullptr) return names;
    for (const engine::Camera* camera : live->Live<engine::Camera>())
        engine::ForEachActiveScreenFilter(camera->Object(), [&](const engine::ScreenFilterComponent& filter) {
            // Names are not merged: a filter type active on two cameras is listed twice.
            names.push_back(filter.Type().name);
        });
    return names;
}

const engine::AudioMixer& Mixer(const engine::World& world) {
    auto* audio = world.GetService<engine::AudioService>();
    // A missing audio service fails the script step that asked, as there is no sensible default
    // for a mixer value.
    if (audio == nullptr) throw ScriptFailure("this run has no audio service");
    return audio->Mixer();
}

// `read` is a plain function pointer, so a reader can be a function or a lambda without captures;
// that also lets the table be constexpr.
struct StateReader {
    const char* name;
    Json (*read)(const engine::World& world);
};

constexpr StateReader kReaders[] = {
    {"time_scale", [](const engine::World& world) { return Json(world.GetTime().time_scale); }},
    {"listener_volume", [](const engine::World&) { return Json(engine::AudioListener::GetVolume()); }},
    {"mixer_snapshot", [](const engine::World& world) { return Json(Mixer(world).CurrentSnapshot()); }},
    {"master_volume",
     [](const engine::World& world) { return Json(Mixer(world).GroupVolume(engine::AudioMixer::kMasterGroup)); }},
    {"quality_level", [](const engine::World&) { return Json(engine::Quality::Level()); }},
    {"resolution", [](const engine::World&) { return Json::array({engine::Screen::Width(), engine::Screen::Height()}); }},
    {"ambient_light",
     [](const engine::World& world) {
         // Goes through the engine's field codec, so the colour has the same JSON form as a colour
         // field written by that codec.
         return engine::FieldCodec<engine::Color>::Write(engine::RenderSettings::ambient_light,
                                                          PathReferenceCodec(world));
     }},
    {"screen_filters", ScreenFilters},
};

// The result points into the static table and stays valid for the whole run; null means the name
// is unknown.
const StateReader* FindReader(std::string_view name) {
    for (const StateReader& reader : kReaders)
        if (name == reader.name) return &reader;
    return nullptr;
}

}  // namespace

bool IsEngineStateName(std::string_view name) { return FindReader(name) != nullptr; }

std::string EngineStateNames() {
    std::string names;
    for (const StateReader& reader : kReaders) names += (names.empty() ? "" : ", ") + std::string(reader.name);
    return names;
}

// The name must be one that IsEngineStateName accepts, because the reader found is called
// directly.
Json ReadEngineState(const engine::World& world, std::string_view name) { return FindReader(name)->read(world); }

}  // namespace app
