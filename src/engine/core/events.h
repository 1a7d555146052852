#pragma once
// Multicast events (static or per instance). Raising calls a snapshot of the
// subscribers in subscription order, so handlers may subscribe or unsubscribe
// meanwhile; each handler is guarded, so one failing handler does not stop the
// rest. Adding the same handler twice has no effect.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // A handler identified by an owner and a key of the caller's choice.
    void Add(const void* owner, std::string key, Handler handler) {
        for (const auto& entry : handlers_)
            if (entry.owner == owner && entry.key == key) return;
        handlers_.push_back({owner, std::move(key), std::move(handler)});
    }
    template <class C>
    void Add(C* target, void (C::*method)(Args...)) {
        Add(target, MethodKey(method), [target, method](Args... args) { (target->*method)(args...); });
    }

    void Remove(const void* owner, const std::string& key) {
        std::erase_if(handlers_, [&](const Entry& entry) { return entry.owner == owner && entry.key == key; });
    }
    template <class C>
    void Remove(C* target, void (C::*method)(Args...)) {
        Remove(target, MethodKey(method));
    }
    void RemoveAll(const void* owner) {
        std::erase_if(handlers_, [&](const Entry& entry) { return entry.owner == owner; });
    }
    void Clear() { handlers_.clear(); }
    size_t Count() const { return handlers_.size(); }

    void Raise(Args... args) const {
        const std::vector<Entry> snapshot = handlers_;
        for (const auto& entry : snapshot) World::Guard([&] { entry.handler(args...); });
    }

private:
    struct Entry {
        const void* owner;
        std::string key;
        Handler handler;
    };

    template <class M>
    static std::string MethodKey(M method) {
        std::string key(sizeof(method), '\0');
        std::memcpy(key.data(), &method, sizeof(method));
        return key;
    }

    std::vector<Entry> handlers_;
};

}  // namespace engine
