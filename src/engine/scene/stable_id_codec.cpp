/*
 * Turns entity pointers into JSON references and back, using SceneIdentity for the ids, and looks
 * assets up by name. The codec's own scene is the default on both sides: it is left out when
 * writing and assumed when reading. Malformed references throw FieldError in either mode, while a
 * target that is well described but not found goes through Missing, where the mode decides between
 * an error and null.
 */
#include "engine/scene/stable_id_codec.h"

#include "engine/core/asset_registry.h"
#include "engine/core/scene_object.h"

namespace engine {

Json StableIdCodec::WriteReference(const Entity* target) const {
    const auto* object = dynamic_cast<const SceneObject*>(target);
    const auto* component = dynamic_cast<const Component*>(target);
    // A component is written through its owner's key plus its type and position, even if it has an
    // id of its own.
    if (component != nullptr) object = &component->Object();
    if (object == nullptr) return nullptr;
    const StableId key = identity_.KeyOf(*object, scene_);
    Json written = {{"ref", key.id}};
    if (component != nullptr) {
        written["component"] = component->Type().name;
        // Counts the earlier components that also match the type: in Door, Light, Door the last
        // one gets index 1, and the first gets none, which reads back as 0. IsA must be the test
        // here and in ReadReference, or the two would count differently.
        int index = 0;
        for (const auto& other : object->Components()) {
            if (other.get() == component) break;
            if (other->Type().IsA(component->Type())) ++index;
        }
        if (index > 0) written["index"] = index;
    }
    if (key.scene != scene_) written["scene"] = key.scene;
    return written;
}

Entity* StableIdCodec::Missing(const std::string& what) const {
    if (unresolved_ == Unresolved::Empty) return nullptr;
    throw FieldError(what);
}

Entity* StableIdCodec::ReadReference(const Json& value) const {
    if (value.is_null()) return nullptr;
    auto string_at = [&](const char* key) -> const Json* {
        if (!value.contains(key)) return nullptr;
        if (!value[key].is_string())
            throw FieldError(std::string("\"") + key + "\" of a reference must be a string: " + JsonExcerpt(value));
        return &value[key];
    };
    if (!value.is_object() || string_at("ref") == nullptr)
        throw FieldError("expected a reference {\"ref\": id}, found " + JsonExcerpt(value));
    const std::string id = value["ref"].get<std::string>();
    const Json* scene = string_at("scene");
    Entity* entity = identity_.Find(scene ? scene->get<std::string>() : scene_, id);
    if (entity == nullptr) return Missing("no object with id \"" + TextExcerpt(id) + "\"");
    const Json* component_name = string_at("component");
    if (component_name == nullptr) return entity;

    const std::string type_name = component_name->get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(type_name);
    if (type == nullptr) throw FieldError("unknown component type \"" + TextExcerpt(type_name) + "\" in " + JsonExcerpt(value));
    int index = 0;
    if (value.contains("index")) {
        if (!value["index"].is_number_unsigned())
            throw FieldError("\"index\" of a reference must be a count: " + JsonExcerpt(value));
        index = value["index"].get<int>();
    }
    // The id may name a component directly, in which case there is nothing to count and only index
    // 0 can match.
    if (auto* component = dynamic_cast<Component*>(entity)) {
        if (index == 0 && component->Type().IsA(*type)) return component;
        return Missing("component \"" + id + "\" is not a " + type_name);
    }
    if (auto* object = dynamic_cast<SceneObject*>(entity)) {
        // The index drops only on a type match, because && skips the decrement otherwise: index 1
        // passes over the first match and returns the second.
        for (const auto& candidate : object->Components())
            if (candidate->Type().IsA(*type) && index-- == 0) return candidate.get();
    }
    return Missing("object \"" + id + "\" has no component " + type_name +
                   (value.contains("index") ? " at index " + JsonExcerpt(value["index"]) : ""));
}

std::shared_ptr<Asset> StableIdCodec::ReadAsset(const Json& value) const {
    if (value.is_null()) return nullptr;
    if (!value.is_string()) throw FieldError("expected an asset name, found " + JsonExcerpt(value));
    std::shared_ptr<Asset> asset;
    try {
        asset = AssetRegistry::Instance().Find(value.get<std::string>());
    } catch (const AssetError& error) {
        throw FieldError(error.what());
    }
    // A failed load has already thrown in both modes; only a name that yields no asset may read as
    // empty.
    if (asset == nullptr && unresolved_ == Unresolved::Error) throw FieldError("no asset named " + JsonExcerpt(value));
    return asset;
}

}  // namespace engine
