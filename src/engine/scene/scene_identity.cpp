/*
 * Ties entities to the ids their scene file gave them, in both directions. Add fills both tables
 * together, and lookups go through the stored Ref, so a destroyed entity reads as absent even
 * before Prune drops its rows. KeyOf names objects without an id by climbing their transform
 * parents to the nearest registered one.
 */
#include "engine/scene/scene_identity.h"

#include "engine/core/transform.h"
#include "engine/scene/scene_definition.h"

namespace engine {

uint64_t SceneIdentity::HandleKey(const Entity& entity) {
    return (uint64_t{entity.HandleIndex()} << 32) | entity.HandleGeneration();
}

// The newline keeps the two parts apart: without it, scene "ab" with id "c" and scene "a" with id
// "bc" would share a key.
std::string SceneIdentity::LookupKey(std::string_view scene, std::string_view id) {
    std::string key;
    key.reserve(scene.size() + id.size() + 1);
    key.append(scene).push_back('\n');
    key.append(id);
    return key;
}

void SceneIdentity::Add(const std::string& scene, const std::string& id, Entity& entity) {
    by_entity_[HandleKey(entity)] = {{scene, id}, Ref<Entity>(entity)};
    // A scene loaded again while an object of its last load is kept: the new one answers the id.
    by_id_[LookupKey(scene, id)] = Ref<Entity>(entity);
}

Entity* SceneIdentity::Find(std::string_view scene, std::string_view id) const {
    auto it = by_id_.find(LookupKey(scene, id));
    return it == by_id_.end() ? nullptr : it->second.Get();
}

const StableId* SceneIdentity::Registered(const Entity& entity) const {
    auto it = by_entity_.find(HandleKey(entity));
    if (it == by_entity_.end() || it->second.entity.Get() != &entity) return nullptr;
    return &it->second.id;
}

StableId SceneIdentity::KeyOf(const SceneObject& object, const std::string& scene) const {
    std::string path;
    // The path grows from the object upwards: "Lamp" below an unregistered "Arm" below the
    // registered "door1" goes from "Lamp" to "Arm/Lamp" and returns "door1/Arm/Lamp".
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        if (const StableId* id = Registered(t->Object())) return {id->scene, JoinId(id->id, path)};
        path = JoinId(t->Object().Name(), path);
    }
    return {object.SceneId() >= 0 ? scene : std::string(kPersistentScene), path};
}

void SceneIdentity::AddSavedFields(const Component& component, std::vector<std::string> fields) {
    saved_fields_[HandleKey(component)] = std::move(fields);
}

const std::vector<std::string>* SceneIdentity::SavedFields(const Component& component) const {
    auto it = saved_fields_.find(HandleKey(component));
    return it == saved_fields_.end() ? nullptr : &it->second;
}

void SceneIdentity::Prune() {
    std::erase_if(by_entity_, [](const auto& entry) { return !entry.second.entity; });
    std::erase_if(by_id_, [](const auto& entry) { return !entry.second; });
    // These rows hold no Ref, so the handle is taken back out of the key: index in the high half,
    // generation in the low.
    std::erase_if(saved_fields_, [](const auto& entry) {
        return HandleTable::Resolve(static_cast<uint32_t>(entry.first >> 32), static_cast<uint32_t>(entry.first)) ==
               nullptr;
    });
}

}  // namespace engine
