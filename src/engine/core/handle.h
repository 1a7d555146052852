#pragma once
// Weak handles. Every object and component owns a slot in one process-wide
// table; a handle is (slot, generation), cheap to copy and safe when stale:
// after destruction it reads empty, and calling through it throws.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

std::string DemangledName(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
    return DemangledName(typeid(T));
}

class EmptyHandleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of everything a handle can point at.
class Entity {
public:
    Entity();
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    uint32_t HandleIndex() const { return handle_index_; }
    uint32_t HandleGeneration() const { return handle_generation_; }
    // Makes every handle to this entity read empty; the memory may live a little longer.
    void ReleaseHandle();

private:
    uint32_t handle_index_;
    uint32_t handle_generation_;
};

class HandleTable {
public:
    static Entity* Resolve(uint32_t index, uint32_t generation);
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) { Assign(pointer); }
    Ref(T& reference) { Assign(&reference); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) { Assign(static_cast<T*>(other.Get())); }

    T* Get() const {
        if (index_ == 0) return nullptr;
        Entity* entity = HandleTable::Resolve(index_, generation_);
        if (entity == nullptr) return nullptr;
        if constexpr (std::is_base_of_v<Entity, T>) {
            return static_cast<T*>(entity);
        } else {
            return dynamic_cast<T*>(entity);
        }
    }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    T& Checked() const {
        T* pointer = Get();
        if (pointer == nullptr) throw EmptyHandleError("Called through an empty handle to " + TypeNameOf<T>());
        return *pointer;
    }

    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { index_ = generation_ = 0; }

    // Handles compare by identity; two empty (or dead) handles compare equal.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        const void* a = Get() ? static_cast<const void*>(AsEntity(Get())) : nullptr;
        const void* b = other.Get() ? static_cast<const void*>(Ref<U>::AsEntity(other.Get())) : nullptr;
        return a == b;
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* pointer) const { return Get() == pointer; }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    static const Entity* AsEntity(const T* pointer) {
        if constexpr (std::is_base_of_v<Entity, T>) {
            return pointer;
        } else {
            return dynamic_cast<const Entity*>(pointer);
        }
    }

private:
    void Assign(T* pointer) {
        if (pointer == nullptr) return;
        const Entity* entity = AsEntity(pointer);
        if (entity == nullptr) return;
        index_ = entity->HandleIndex();
        generation_ = entity->HandleGeneration();
    }

    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
