#pragma once
// Stable identities of scene objects and components: the ids of the scene file
// they were loaded from, which outlive a run (the auto-save keys its entries and
// its references by them). Objects made at run time have none of their own and
// go by their path of names below the nearest object that has one.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {

struct StableId {
    std::string scene;  // the scene name the id belongs to
    std::string id;
};

class SceneIdentity {
public:
    // Section of objects that belong to no loaded scene (made at run time, then kept across loads).
    static constexpr std::string_view kPersistentScene = "persistent";

    void Add(const std::string& scene, const std::string& id, Entity& entity);
    // The entity registered under that id, or nullptr when there is none or it is gone.
    Entity* Find(std::string_view scene, std::string_view id) const;
    const StableId* Registered(const Entity& entity) const;
    // The registered id, or the path of names below the nearest registered parent.
    // `scene` is the scene that unregistered objects of the running scene belong to.
    StableId KeyOf(const SceneObject& object, const std::string& scene) const;

    // Fields the scene file asks the auto-save to keep for this component.
    void AddSavedFields(const Component& component, std::vector<std::string> fields);
    const std::vector<std::string>* SavedFields(const Component& component) const;

    // Forgets everything whose entity is gone.
    void Prune();

private:
    static uint64_t HandleKey(const Entity& entity);
    static std::string LookupKey(std::string_view scene, std::string_view id);

    struct Entry {
        StableId id;
        Ref<Entity> entity;
    };
    std::unordered_map<uint64_t, Entry> by_entity_;
    std::unordered_map<std::string, Ref<Entity>> by_id_;
    std::unordered_map<uint64_t, std::vector<std::string>> saved_fields_;
};

}  // namespace engine
