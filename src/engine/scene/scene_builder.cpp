/*
 * Creates the objects and components of a parsed scene and then fills their fields, keeping its
 * place between calls. Run CreateObjects until it returns true before ReadFields, or a reference
 * may name an object that is not in the identity table yet. objects_ and the definition's list run
 * in parallel: one index means the same object in both.
 */
#include "engine/scene/scene_builder.h"

#include <algorithm>

#include "engine/scene/scene_error.h"

namespace engine {

SceneBuilder::SceneBuilder(World& world, const SceneDefinition& definition, SceneIdentity& identity)
    : world_(world),
      definition_(definition),
      identity_(identity),
      codec_(identity, definition.name, StableIdCodec::Unresolved::Error) {
    objects_.reserve(definition.objects.size());
}

bool SceneBuilder::CreateObjects(size_t count) {
    // Progress is the size of objects_: with 10 objects of which 8 are made, a count of 5 stops at
    // 10.
    const size_t end = std::min(Total(), objects_.size() + count);
    while (objects_.size() < end) {
        const ObjectDefinition& made = definition_.objects[objects_.size()];
        // The parser lists a parent before its children, so the parent's index already holds an
        // object here.
        Transform* parent = made.parent >= 0 ? &objects_[static_cast<size_t>(made.parent)]->GetTransform() : nullptr;
        SceneObject& object = world_.CreateObject(made.name, parent);
        object.SetTag(made.tag);
        object.SetLayer(made.layer);
        object.SetActive(made.active);
        Transform& transform = object.GetTransform();
        transform.SetLocalPosition(made.position);
        transform.SetLocalEulerAngles(made.rotation);
        transform.SetLocalScale(made.scale);
        identity_.Add(definition_.name, made.id, object);
        for (size_t i = 0; i < made.components.size(); ++i) {
            const ComponentDefinition& component_made = made.components[i];
            // The first entry stands for the transform every object already has.
            Component& component = i == 0 ? transform : object.AddComponent(*component_made.type);
            if (!component_made.id.empty()) identity_.Add(definition_.name, component_made.id, component);
            if (!component_made.saved.empty()) identity_.AddSavedFields(component, component_made.saved);
        }
        objects_.emplace_back(object);
    }
    return objects_.size() == Total();
}

bool SceneBuilder::ReadFields(size_t count) {
    const size_t end = std::min(objects_.size(), fields_read_ + count);
    for (; fields_read_ < end; ++fields_read_) {
        const ObjectDefinition& made = definition_.objects[fields_read_];
        SceneObject& object = objects_[fields_read_].Checked();
        // Definition entry i is matched to component i by position, which relies on CreateObjects
        // adding them in definition order after the transform.
        const auto components = object.Components();
        for (size_t i = 0; i < made.components.size(); ++i) {
            Component* component = components[i].get();
            for (const auto& [name, value] : made.components[i].fields.items()) {
                try {
                    // FindField is not tested for null because the parser has already rejected
                    // unknown field names.
                    component->Type().FindField(name)->read(component, value, codec_);
                } catch (const std::exception& error) {
                    ThrowObjectError(definition_.file, made.id, made.name, FieldLabel(name) + error.what());
                }
            }
        }
    }
    return fields_read_ == Total();
}

}  // namespace engine
