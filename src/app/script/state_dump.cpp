/*
 * Turns a world into one JSON document and writes it to a file. DumpWorldState records the time
 * and scene, then calls DumpTree on each root; DumpTree appends an object and recurses into its
 * children, with DumpComponent reading the fields. One PathReferenceCodec, built from the world,
 * is passed down through all of them.
 */
#include "app/script/state_dump.h"

#include "app/script/object_paths.h"
#include "engine/core/field_codec.h"
#include "engine/core/transform.h"
#include "engine/persistence/file_io.h"
#include "engine/scene/scene_manager.h"

namespace app {
namespace {

using engine::Json;

Json DumpComponent(const engine::Component& component, const engine::ReferenceCodec& codec) {
    Json fields = Json::object();
    component.Type().ForEachField([&](const engine::FieldInfo& field) {
        // Caught per field, so one that fails to read leaves its error text in place and the
        // others are still dumped.
        try {
            fields[field.name] = field.write(&component, codec);
        } catch (const std::exception& error) {
            fields[field.name] = std::string("<unreadable: ") + error.what() + ">";
        }
    });
    return Json{{"type", component.Type().name}, {"fields", std::move(fields)}};
}

// Appends the parent before its children, all to the same array. The result is therefore flat, and
// the nesting shows only in the paths.
void DumpTree(const engine::SceneObject& object, const engine::ReferenceCodec& codec, Json& out) {
    Json components = Json::array();
    for (const auto& component : object.Components()) components.push_back(DumpComponent(*component, codec));
    const engine::Vector3 position = object.GetTransform().Position();
    out.push_back(Json{{"path", ObjectPath(object)},
                       {"tag", object.Tag()},
                       {"layer", object.Layer()},
                       {"active", object.ActiveSelf()},
                       {"activeInHierarchy", object.ActiveInHierarchy()},
                       {"position", engine::FieldCodec<engine::Vector3>::Write(position, codec)},
                       {"components", std::move(components)}});
    for (const engine::Transform* child : object.GetTransform().Children()) DumpTree(child->Object(), codec, out);
}

}  // namespace

Json DumpWorldState(const engine::World& world) {
    const PathReferenceCodec codec(world);
    Json state = Json::object();
    state["frame"] = world.GetTime().frame_count;
    state["time"] = world.GetTime().time;
    // The "scene" key is left out when the world has no SceneManager.
    if (const auto* scenes = world.GetService<engine::SceneManager>()) state["scene"] = scenes->ActiveSceneIndex();
    Json objects = Json::array();
    for (const engine::SceneObject* root : world.RootObjects()) DumpTree(*root, codec, objects);
    state["objects"] = std::move(objects);
    return state;
}

// The whole text is built before the file is touched, so an exception while dumping leaves an
// existing file as it was.
void WriteStateDump(const engine::World& world, const std::filesystem::path& file) {
    // Names are not checked for UTF-8 anywhere else; a bad byte must not lose the dump.
    const std::string text = DumpWorldState(world).dump(2, ' ', false, engine::Json::error_handler_t::replace);
    engine::WriteTextFileAtomic(file, text + "\n");
}

}  // namespace app
