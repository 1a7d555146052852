/*
 * Keeps an object's components in one owning list and passes messages to them by method name. The
 * world is told when a component is attached or the active flag changes, after the object's own
 * state has been updated.
 */
#include "engine/core/scene_object.h"

#include <stdexcept>

#include "engine/core/layers.h"
#include "engine/core/world.h"

namespace engine {

// The transform is put in directly and not through Attach, so it comes first in the list and the
// world gets no attach notice for it.
SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->object_ = this;
    components_.push_back(std::move(transform));
}

// Runs before the list itself is destroyed, so all components still exist while the handles are
// released.
SceneObject::~SceneObject() {
    for (auto& component : components_) component->ReleaseHandle();
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
    layer_ = layer;
}

void SceneObject::SetActive(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    world_->OnActiveChanged(*this);
}

// Read from the root of the hierarchy; a child's own scene_id_ is not consulted.
int SceneObject::SceneId() const { return transform_->Root().Object().scene_id_; }

Component& SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.create) throw std::invalid_argument("type " + type.name + " cannot be created");
    auto component = type.create();
    // The reference stays valid after the move, because only ownership of the heap object changes
    // hands.
    Component& added = *component;
    Attach(std::move(component));
    return added;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& added = *component;
    components_.push_back(std::move(component));
    world_->OnComponentAttached(added);
}

int SceneObject::ComponentIndex(const Component& component) const {
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i].get() == &component) return static_cast<int>(i);
    return -1;
}

void SceneObject::SendMessage(std::string_view method, std::span<const Arg> args) {
    if (!active_in_hierarchy_) return;
    // Components added by a receiver do not get this message.
    const size_t count = components_.size();
    // The second bound covers a receiver that shrinks the list: if 3 components become 2, the loop
    // stops at index 2.
    for (size_t i = 0; i < count && i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (component.destroyed_) continue;
        const MethodInfo* info = component.Type().FindMethod(method);
        if (info == nullptr) continue;
        World::Guard([&] { info->invoke(component, args); });
    }
}

void SceneObject::SendMessageUpwards(std::string_view method, std::span<const Arg> args) {
    // The chain is collected before anything is sent, so a receiver that reparents an object does
    // not change who gets the message. Objects gone by their turn are skipped.
    std::vector<Ref<SceneObject>> chain;
    for (Transform* t = transform_; t != nullptr; t = t->Parent()) chain.emplace_back(&t->Object());
    for (const auto& object : chain)
        if (SceneObject* alive = object.Get()) alive->SendMessage(method, args);
}

}  // namespace engine
