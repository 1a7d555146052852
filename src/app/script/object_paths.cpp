/*
 * Translates between things in a world and their text form, "Root/Child" for an object and
 * "Root/Child:Type" for a component. ObjectPath and ComponentPath write that form;
 * FindObjectByPath and ComponentOn find the target again, and PathReferenceCodec joins both
 * directions for references in JSON. Names need not be unique, so a path can fit several objects,
 * and the lookup prefers an active one. The pointers returned are not owned by the caller.
 */
#include "app/script/object_paths.h"

#include "engine/core/transform.h"

namespace app {
namespace {

// Lists a parent before its children. An inactive object ends the descent, which loses nothing:
// whatever lies below it is inactive in the hierarchy too.
void CollectActive(engine::SceneObject& object, std::vector<engine::SceneObject*>& out) {
    if (!object.ActiveInHierarchy()) return;
    out.push_back(&object);
    for (const engine::Transform* child : object.GetTransform().Children()) CollectActive(child->Object(), out);
}

}  // namespace

// Starts with the object's own name and puts each parent in front while walking up: "Cup", then
// "Table/Cup", then "Room/Table/Cup".
std::string ObjectPath(const engine::SceneObject& object) {
    std::string path = object.Name();
    for (const engine::Transform* parent = object.GetTransform().Parent(); parent != nullptr; parent = parent->Parent())
        path = parent->Object().Name() + "/" + path;
    return path;
}

std::string ComponentPath(const engine::Component& component) {
    return ObjectPath(component.Object()) + ":" + component.Type().name;
}

engine::Ref<engine::SceneObject> FindObjectByPath(const engine::World& world, std::string_view path) {
    const size_t slash = path.find('/');
    // The first inactive match, returned only if no root leads to an active one.
    engine::Ref<engine::SceneObject> inactive;
    for (engine::SceneObject* root : world.RootObjects()) {
        // For a path without a slash, `slash` is npos and substr gives the whole path, so the root
        // itself is the target.
        if (root->Name() != path.substr(0, slash)) continue;
        const engine::Ref<engine::Transform> found =
            slash == std::string_view::npos ? root->GetTransform() : root->GetTransform().Find(path.substr(slash + 1));
        if (!found) continue;
        if (found->Object().ActiveInHierarchy()) return found->Object();
        if (!inactive) inactive = found->Object();
    }
    return inactive;
}

std::vector<engine::SceneObject*> ActiveObjects(const engine::World& world) {
    std::vector<engine::SceneObject*> objects;
    for (engine::SceneObject* root : world.RootObjects()) CollectActive(*root, objects);
    return objects;
}

// IsA also accepts derived types, so asking for a base type gives the first component in the
// object's order that is one; null if there is none.
engine::Component* ComponentOn(const engine::SceneObject& object, const engine::TypeInfo& type) {
    for (const auto& component : object.Components())
        if (component->Type().IsA(type)) return component.get();
    return nullptr;
}

// Looks only at objects active in the hierarchy. An object with several matching components
// contributes them all, in their own order.
std::vector<engine::Component*> ComponentsOfType(const engine::World& world, const engine::TypeInfo& type) {
    std::vector<engine::Component*> found;
    for (engine::SceneObject* object : ActiveObjects(world))
        for (const auto& component : object->Components())
            if (component->Type().IsA(type)) found.push_back(component.get());
    return found;
}

engine::Json PathReferenceCodec::WriteReference(const engine::Entity* target) const {
    if (target == nullptr) return nullptr;
    if (const auto* object = dynamic_cast<const engine::SceneObject*>(target)) return ObjectPath(*object);
    if (const auto* component = dynamic_cast<const engine::Component*>(target)) return ComponentPath(*component);
    // An entity that is neither an object nor a component has no path and is written as null, like
    // an empty reference.
    return nullptr;
}

engine::Entity* PathReferenceCodec::ReadReference(const engine::Json& value) const {
    if (value.is_null()) return nullptr;
    if (!value.is_string())
        throw engine::FieldError("expected an object path or null, found " + engine::JsonExcerpt(value));
    const std::string text = value.get<std::string>();
    // The last colon separates the type: "Room/Door:Lamp" means the Lamp component on Room/Door.
    // Without a colon, substr up to npos is the whole text and the reference is to the object
    // itself.
    const size_t colon = text.rfind(':');
    const auto object = FindObjectByPath(world_, text.substr(0, colon));
    if (!object) throw engine::FieldError("no object '" + text.substr(0, colon) + "'");
    if (colon == std::string::npos) return object.Get();
    // Looked up before the component, so a misspelt type gets its own message and is not reported
    // as missing from the object.
    const engine::TypeInfo* type = engine::TypeRegistry::Find(text.substr(colon + 1));
    if (type == nullptr) throw engine::FieldError("unknown component type '" + text.substr(colon + 1) + "'");
    engine::Component* component = ComponentOn(*object, *type);
    if (component == nullptr) throw engine::FieldError("'" + ObjectPath(*object) + "' has no " + type->name);
    return component;
}

}  // namespace app
