#pragma once
// Multicast events (static or per instance). Each handler belongs to the
// component, object or service that added it and is never called once its
// owner is destroyed. Raising calls the handlers in subscription order, each
// guarded, over the list as it was when the raise began. Adding the same owner
// and key twice has no effect.
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/subscribers.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // A handler identified by its owner and a key of the caller's choice.
    void Add(Entity& owner, std::string key, Handler handler) {
        if (!handlers_.Contains(owner, key)) handlers_.Add(owner, std::move(key), std::move(handler));
    }
    template <class C>
        requires std::is_base_of_v<Entity, C>
    void Add(C& owner, void (C::*method)(Args...)) {
        Add(owner, MethodKey(method), [target = &owner, method](Args... args) { (target->*method)(args...); });
    }

    void Remove(const Entity& owner, const std::string& key) { handlers_.Remove(owner, key); }
    template <class C>
        requires std::is_base_of_v<Entity, C>
    void Remove(const C& owner, void (C::*method)(Args...)) {
        Remove(owner, MethodKey(method));
    }
    void RemoveAll(const Entity& owner) { handlers_.RemoveAll(owner); }
    void Clear() { handlers_.Clear(); }
    size_t Count() const { return handlers_.Count(); }

    void Raise(Args... args) {
        handlers_.Raise([&](const Handler& handler) { handler(args...); });
    }

private:
    template <class M>
    static std::string MethodKey(M method) {
        std::string key(sizeof(method), '\0');
        std::memcpy(key.data(), &method, sizeof(method));
        return key;
    }

    Subscribers<Handler> handlers_;
};

}  // namespace engine
