#include "engine/scene/auto_save.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/persistence/damaged_file.h"
#include "engine/persistence/data_folder.h"
#include "engine/persistence/file_io.h"
#include "engine/persistence/json_record.h"
#include "engine/scene/stable_id_codec.h"

namespace engine {
namespace {

Json EmptySave() { return {{"format", AutoSave::kFormat}, {"scenes", Json::object()}}; }

// Why a parsed file is not an auto-save, or empty when it is one.
std::string LayoutFault(const Json& file) {
    if (!file.is_object() || !file.contains("scenes") || !file["scenes"].is_object())
        return "expected {\"format\": 1, \"scenes\": {...}}";
    for (const auto& [scene, objects] : file["scenes"].items()) {
        if (!objects.is_object()) return "scene \"" + TextExcerpt(scene) + "\" is not an object";
        for (const auto& [id, components] : objects.items()) {
            if (!components.is_object())
                return "object \"" + TextExcerpt(id) + "\" of scene \"" + TextExcerpt(scene) + "\" is not an object";
            for (const auto& [key, fields] : components.items())
                if (!fields.is_object())
                    return "component \"" + TextExcerpt(key) + "\" of \"" + TextExcerpt(id) + "\" is not an object";
        }
    }
    return {};
}

// Ordered JSON objects look keys up one by one; a caller that knows the key is
// new appends it directly, which keeps a save of many objects linear.
void AppendNew(Json& object, std::string key, Json value) {
    object.get_ref<Json::object_t&>().emplace_back(std::move(key), std::move(value));
}

// Writes the members of one JSON object in order over what it held before. A key
// that comes back in the same place keeps its node and storage, so saving the
// same objects again frees and allocates almost nothing.
class ObjectOverwriter {
public:
    // `unique_keys`: the caller never gives a key twice, so a new one needs no search.
    ObjectOverwriter(Json& target, bool unique_keys) : unique_keys_(unique_keys) {
        if (!target.is_object()) target = Json::object();
        members_ = &target.get_ref<Json::object_t&>();
    }
    ObjectOverwriter(const ObjectOverwriter&) = delete;
    ObjectOverwriter& operator=(const ObjectOverwriter&) = delete;
    // Whatever was there after the last member written is gone.
    ~ObjectOverwriter() { Truncate(written_); }

    // The value under `key`: the one already there when it lines up. A repeated
    // key gets its first place again, as `object[key]` would.
    Json& Next(std::string_view key) {
        auto& members = *members_;
        const auto at = members.begin();  // by place: the map's own [] looks keys up
        if (written_ < members.size() && at[written_].first == key) return at[written_++].second;
        if (!unique_keys_)
            for (size_t i = 0; i < written_; ++i)
                if (at[i].first == key) return at[i].second;
        Truncate(written_);  // the rest no longer lines up
        members.emplace_back(std::string(key), Json());
        return members.begin()[written_++].second;
    }
    size_t Written() const { return written_; }

private:
    // Keys are constant, so the members are dropped from the back rather than erased.
    void Truncate(size_t size) {
        while (members_->size() > size) members_->pop_back();
    }

    Json::object_t* members_;
    size_t written_ = 0;
    bool unique_keys_;
};

template <class F>
void VisitTree(SceneObject& object, F&& visit) {
    visit(object);
    for (Transform* child : object.GetTransform().Children()) VisitTree(child->Object(), visit);
}

}  // namespace

std::string ComponentKey(const SceneObject& object, const Component& component) {
    int index = 0;
    for (const auto& other : object.Components()) {
        if (other.get() == &component) break;
        if (other->Type().name == component.Type().name) ++index;
    }
    return index == 0 ? component.Type().name : component.Type().name + "[" + std::to_string(index) + "]";
}

std::filesystem::path AutoSave::FilePath() const { return DataFolder::Join(file_name_); }

bool AutoSave::IsSaved(const Component& component, const FieldInfo& field) const {
    return IsSaved(identity_.SavedFields(component), field);
}

bool AutoSave::IsSaved(const std::vector<std::string>* listed, const FieldInfo& field) {
    if (field.Saved()) return true;
    return listed != nullptr && std::find(listed->begin(), listed->end(), field.name) != listed->end();
}

bool AutoSave::HasSavedFields(const Component& component, const std::vector<std::string>* listed) {
    bool any = false;
    component.Type().ForEachField([&](const FieldInfo& field) { any = any || IsSaved(listed, field); });
    return any;
}

bool AutoSave::HasSavedFields(const SceneObject& object) const {
    for (const auto& component : object.Components())
        if (HasSavedFields(*component, identity_.SavedFields(*component))) return true;
    return false;
}

void AutoSave::CaptureObject(const SceneObject& object, const ReferenceCodec& codec, Json& entry) const {
    ObjectOverwriter components(entry, true);
    for (const auto& component : object.Components()) {
        const std::vector<std::string>* listed = identity_.SavedFields(*component);
        if (!HasSavedFields(*component, listed)) continue;
        ObjectOverwriter values(components.Next(ComponentKey(object, *component)), false);
        component->Type().ForEachField([&](const FieldInfo& field) {
            if (IsSaved(listed, field)) values.Next(field.name) = field.write(component.get(), codec);
        });
    }
}

std::optional<Json> AutoSave::ReadFile() const {
    std::filesystem::path path;
    std::string text;
    try {
        path = FilePath();
        if (!FileExists(path)) return EmptySave();
        text = ReadTextFile(path);
    } catch (const FileError& error) {
        Log::Error(std::string("Auto-save file cannot be read: ") + error.what());
        return std::nullopt;
    }
    std::string fault;
    Json file;
    try {
        file = ParseJson(text);
        fault = LayoutFault(file);
        // Kept entries of other scenes are written back as they are; one that cannot be
        // (a number beyond the float range) would fail every later save.
        if (fault.empty()) WriteCompactJson(file);
    } catch (const JsonReadError& error) {
        fault = std::string("not valid JSON: ") + error.what();
    } catch (const JsonWriteError& error) {
        fault = std::string("cannot be written back: ") + error.what();
    }
    if (fault.empty()) return file;
    // Set aside rather than overwritten, so the player's data can still be looked at.
    if (!KeepDamagedFile(path, "Auto-save file", fault, "the scene keeps its own values")) return std::nullopt;
    return EmptySave();
}

Json* AutoSave::File() {
    std::filesystem::path path;
    try {
        path = FilePath();
    } catch (const FileError& error) {
        Log::Error(std::string("Auto-save file cannot be read: ") + error.what());
        return nullptr;
    }
    std::optional<FileStamp> stamp = StampOf(path);
    if (!file_ || path != file_path_ || !stamp || stamp != file_stamp_) {
        file_ = ReadFile();
        file_path_ = path;
        file_stamp_ = StampOf(path);
    }
    return file_ ? &*file_ : nullptr;
}

bool AutoSave::SaveNow() {
    if (scene_.empty()) {
        Log::Warning("Auto-save: no scene is loaded, nothing saved");
        return false;
    }
    Json* file = File();
    if (file == nullptr) return false;
    const StableIdCodec codec(identity_, scene_, StableIdCodec::Unresolved::Empty);
    Json& scenes = (*file)["scenes"];
    // The current scene's entries are written over its old ones in place; a scene
    // new to the file gets its place among the others' below, as before.
    Json* current = scenes.contains(scene_) ? &scenes[scene_] : nullptr;
    try {
        // Kept objects go back to the scene that loaded them, entry by entry.
        std::map<std::string, Json> sections;
        sections[scene_] = Json::object();
        std::optional<ObjectOverwriter> current_entries;
        if (current != nullptr) current_entries.emplace(*current, true);
        std::unordered_set<std::string> used;  // "<scene>\n<id>
        used.reserve(world_.ObjectCount());
        const int scene_id = world_.CurrentSceneId();
        for (SceneObject* root : world_.RootObjects()) {
            if (root->SceneId() != scene_id && root->SceneId() != -1) continue;
            VisitTree(*root, [&](SceneObject& object) {
                if (object.IsDestroyRequested() || !HasSavedFields(object)) return;
                const StableId key = identity_.KeyOf(object, scene_);
                // Two objects of one path (run-time copies): the later ones get "#2", "#3"...
                std::string id = key.id;
                for (int copy = 2; !used.insert(key.scene + '\n' + id).second; ++copy)
                    id = key.id + "#" + std::to_string(copy);
                if (key.scene == scene_ && current_entries) {
                    CaptureObject(object, codec, current_entries->Next(id));
                    return;
                }
                Json& section = sections[key.scene];
                if (section.is_null()) section = Json::object();
                Json entry = Json::object();
                CaptureObject(object, codec, entry);
                AppendNew(section, std::move(id), std::move(entry));
            });
        }
        current_entries.reset();
        for (auto& [scene, section] : sections) {
            if (scene == scene_) {
                if (current == nullptr) scenes[scene] = std::move(section);
                continue;
            }
            if (!scenes.contains(scene)) scenes[scene] = Json::object();
            for (auto& [id, entry] : section.items()) scenes[scene][id] = std::move(entry);
        }
    } catch (...) {
        file_.reset();  // half rewritten: read again from the file next time
        throw;
    }
    (*file)["format"] = kFormat;
    try {
        WriteTextFileAtomic(file_path_, WriteCompactJson(*file));
        file_stamp_ = StampOf(file_path_);
    } catch (const std::exception& error) {
        Log::Error(std::string("Auto-save failed: ") + error.what());
        return false;
    }
    return true;
}

void AutoSave::Restore(const std::string& scene, std::span<const Ref<SceneObject>> objects) {
    const Json* file = File();
    if (file == nullptr || !(*file)["scenes"].contains(scene)) return;
    std::unordered_map<std::string_view, const Json*> entries;
    for (const auto& [id, entry] : (*file)["scenes"][scene].items()) entries.emplace(id, &entry);
    const StableIdCodec codec(identity_, scene, StableIdCodec::Unresolved::Empty);
    for (const Ref<SceneObject>& handle : objects) {
        SceneObject* object = handle.Get();
        if (object == nullptr) continue;
        const StableId key = identity_.KeyOf(*object, scene);
        auto found = entries.find(key.id);
        if (key.scene != scene || found == entries.end()) continue;
        const Json* entry = found->second;
        for (const auto& component : object->Components()) {
            auto fields = entry->find(ComponentKey(*object, *component));
            if (fields == entry->end()) continue;
            for (const auto& [name, value] : fields->items()) {
                const FieldInfo* field = component->Type().FindField(name);
                // Files written before the keys became member names still restore.
                if (field == nullptr) field = component->Type().FindRenamedField(name);
                // A field no longer saved (or gone) since the file was written keeps the scene's value.
                if (field == nullptr || !IsSaved(*component, *field)) continue;
                try {
                    field->read(component.get(), value, codec);
                } catch (const std::exception& error) {
                    Log::Warning("Auto-save: object \"" + key.id + "\" (" + object->Name() + "): field \"" + name +
                                 "\" of " + component->Type().name + " not restored: " + error.what());
                }
            }
        }
    }
}

void AutoSave::Delete() {
    file_.reset();
    try {
        DeleteFile(FilePath());
    } catch (const FileError& error) {
        Log::Error(std::string("Auto-save file cannot be deleted: ") + error.what());
    }
}

}  // namespace engine
