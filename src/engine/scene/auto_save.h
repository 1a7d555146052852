#pragma once
// The component auto-save: the fields marked "saved" (kFieldSaved in code, or
// listed under "saved" in the scene file) of the scene's components, kept in a
// file of the data folder that the game names and put back when the scene loads
// again, before any OnCreate.
//
// File layout (JSON):
//   {"format": 1, "scenes": {"<scene name>": {"<object id>": {"<Type>": {"<field>": value}}}}}
// The second component of one type on an object is "<Type>[1]", and so on.
// Objects made at run time are keyed by their path of names below the nearest
// object with an id. Kept objects stay under the scene that loaded them.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/persistence/file_io.h"
#include "engine/scene/scene_identity.h"

namespace engine {

class AutoSave {
public:
    static constexpr int kFormat = 1;

    AutoSave(World& world, const SceneIdentity& identity, std::string file_name)
        : world_(world), identity_(identity), file_name_(std::move(file_name)) {}

    // Off: the progress record is not written at quit, so saving the scene state
    // there would leave the two files disagreeing on the next start.
    bool save_on_quit = false;

    std::filesystem::path FilePath() const;
    // The scene SaveNow writes; the scene manager sets it at each load.
    void SetScene(std::string scene) { scene_ = std::move(scene); }
    const std::string& Scene() const { return scene_; }

    // Rewrites the entries of the current scene (its objects and the kept ones)
    // and keeps every other scene's. False, with the reason logged, when nothing
    // was written; the old file then stays as it was.
    bool SaveNow();
    // Puts that scene's saved fields back into the given objects.
    void Restore(const std::string& scene, std::span<const Ref<SceneObject>> objects);
    // A new game: no scene state survives.
    void Delete();

private:
    // The merged file, read once and then kept: the file is read again only when
    // something else replaced or removed it (a new game) or the data folder
    // changed. Null when it cannot be read.
    Json* File();
    // The file's contents; an empty save when there is none or it was damaged
    // (then set aside), nothing when it cannot be read at all.
    std::optional<Json> ReadFile() const;
    bool HasSavedFields(const SceneObject& object) const;
    static bool HasSavedFields(const Component& component, const std::vector<std::string>* listed);
    // Writes the object's saved fields over `entry`, reusing what lines up.
    void CaptureObject(const SceneObject& object, const ReferenceCodec& codec, Json& entry) const;
    bool IsSaved(const Component& component, const FieldInfo& field) const;
    // `listed`: the fields the scene file asks to keep for the component, if any.
    static bool IsSaved(const std::vector<std::string>* listed, const FieldInfo& field);

    World& world_;
    const SceneIdentity& identity_;
    std::string file_name_;
    std::string scene_;
    std::optional<Json> file_;
    std::filesystem::path file_path_;       // where file_ was read from
    std::optional<FileStamp> file_stamp_;  // the file on disk that file_ matches
};

// "Door" for the first Door of an object, "Door[1]" for the second...
std::string ComponentKey(const SceneObject& object, const Component& component);

}  // namespace engine
