#pragma once
// Objects named by their path from the root ("Root/Child"), and components by
// the path and their type ("Root/Child:Door"). Scripted sessions and state
// dumps write references this way.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

namespace app {

std::string ObjectPath(const engine::SceneObject& object);
// "Root/Child:Door" for a component.
std::string ComponentPath(const engine::Component& component);

// A root found by name, then its descendants by name; an active match wins over
// inactive ones of the same path. Empty if none.
engine::Ref<engine::SceneObject> FindObjectByPath(const engine::World& world, std::string_view path);

// Every active object in scene order: roots in creation order, each followed by its children.
std::vector<engine::SceneObject*> ActiveObjects(const engine::World& world);
// Components of the type (or derived from it) on active objects, in scene order.
std::vector<engine::Component*> ComponentsOfType(const engine::World& world, const engine::TypeInfo& type);
// The component of the type on the object; nullptr if none.
engine::Component* ComponentOn(const engine::SceneObject& object, const engine::TypeInfo& type);

// Writes a reference as "Root/Child" or "Root/Child:Door" (null when empty) and
// reads those forms back on the given world.
class PathReferenceCodec : public engine::ReferenceCodec {
public:
    explicit PathReferenceCodec(const engine::World& world) : world_(world) {}
    engine::Json WriteReference(const engine::Entity* target) const override;
    engine::Entity* ReadReference(const engine::Json& value) const override;

private:
    const engine::World& world_;
};

}  // namespace app
