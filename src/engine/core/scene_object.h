#pragma once
// A scene object: name, tag, layer, active flag, a transform and an ordered
// list of components. Objects belong to the World; game code keeps Ref<SceneObject>.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/block_storage.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class World;
namespace internal {
struct RawLookup;
}

class SceneObject final : public Entity {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    static void* operator new(std::size_t size) { return block_storage::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { block_storage::Free(memory, size); }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31

    bool ActiveSelf() const { return active_self_; }
    bool ActiveInHierarchy() const { return active_in_hierarchy_; }
    void SetActive(bool active);

    Transform& GetTransform() const { return *transform_; }
    World& GetWorld() const { return *world_; }
    // The scene the object belongs to (its root's); -1 while kept across loads.
    int SceneId() const;
    bool IsTemplate() const { return is_template_; }
    bool IsDestroyRequested() const { return destroy_requested_ || dying_; }

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    Component& AddComponent(const TypeInfo& type);
    std::span<const std::unique_ptr<Component>> Components() const { return components_; }
    int ComponentIndex(const Component& component) const;

    // Lookups hand out handles: game code may keep them across frames.
    template <class T>
    Ref<T> GetComponent() const {
        return Ref<T>(FirstComponent<T>());
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        ForEachComponent<T>([&](T& typed) { found.emplace_back(typed); });
        return found;
    }
    // The object itself first, then its children depth-first in child order.
    template <class T>
    Ref<T> GetComponentInChildren(bool include_inactive = false) const {
        T* found = nullptr;
        VisitTree(include_inactive, [&](const SceneObject& object) {
            found = object.FirstComponent<T>();
            return found == nullptr;
        });
        return Ref<T>(found);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool include_inactive = false) const {
        std::vector<Ref<T>> found;
        VisitTree(include_inactive, [&](const SceneObject& object) {
            object.ForEachComponent<T>([&](T& typed) { found.emplace_back(typed); });
            return true;
        });
        return found;
    }
    // The object itself first, then its parents.
    template <class T>
    Ref<T> GetComponentInParent() const {
        for (const Transform* t = transform_; t != nullptr; t = t->Parent())
            if (T* typed = t->Object().FirstComponent<T>()) return Ref<T>(typed);
        return {};
    }

    // Named messages: every component of this object that answers `method`
    // gets the call; nobody answering is fine.
    void SendMessage(std::string_view method, std::span<const Arg> args = {});
    void SendMessage(std::string_view method, const Arg& arg) { SendMessage(method, std::span<const Arg>(&arg, 1)); }
    // The same for this object, then each parent up to the root.
    void SendMessageUpwards(std::string_view method, std::span<const Arg> args = {});
    void SendMessageUpwards(std::string_view method, const Arg& arg) {
        SendMessageUpwards(method, std::span<const Arg>(&arg, 1));
    }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend struct internal::RawLookup;

    template <class T>
    T* FirstComponent() const {
        for (const auto& component : components_)
            if (!component->destroyed_)
                if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
        return nullptr;
    }
    template <class T, class F>
    void ForEachComponent(F&& visit) const {
        for (const auto& component : components_)
            if (!component->destroyed_)
                if (auto* typed = dynamic_cast<T*>(component.get())) visit(*typed);
    }

    void Attach(std::unique_ptr<Component> component);
    // Visits the object and its descendants; stops when `visit` returns false.
    template <class F>
    bool VisitTree(bool include_inactive, F&& visit) const {
        if (!include_inactive && !active_in_hierarchy_) return true;
        if (!visit(*this)) return false;
        for (const Transform* child : transform_->Children())
            if (!child->Object().VisitTree(include_inactive, visit)) return false;
        return true;
    }

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool is_template_ = false;
    bool constructing_ = false;
    bool destroy_requested_ = false;
    bool dying_ = false;
    int scene_id_ = 0;
    uint64_t creation_order_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
Ref<T> Component::GetComponent() const {
    return object_->GetComponent<T>();
}

namespace internal {
// Raw lookups for the engine's per-frame loops, which must neither resolve a
// handle on every access nor allocate. A pointer lives only until its component
// is destroyed, so nothing keeps one past the loop; game code uses the handles.
struct RawLookup {
    template <class T>
    static T* First(const SceneObject& object) {
        return object.FirstComponent<T>();
    }
    // visit(T&) for each live component of type T, in component order.
    template <class T, class F>
    static void ForEach(const SceneObject& object, F&& visit) {
        object.ForEachComponent<T>(visit);
    }
};
}  // namespace internal

}  // namespace engine
