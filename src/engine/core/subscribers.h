#pragma once
// Handlers tied to the lives of their owners (a component, an object or a
// service): once the owner is destroyed its handlers are never called again and
// leave the list at the next raise. A raise walks the list in place, in
// subscription order, each handler guarded; a handler that changes the list
// meanwhile changes a copy, so the raise still sees the list it began with.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace engine {

template <class Handler>
class Subscribers {
public:
    void Add(Entity& owner, std::string key, Handler handler) {
        Writable().push_back({Ref<Entity>(owner), std::move(key), std::move(handler)});
    }
    bool Contains(const Entity& owner, const std::string& key) const {
        if (list_ == nullptr) return false;
        for (const Entry& entry : *list_)
            if (entry.owner.Get() == &owner && entry.key == key) return true;
        return false;
    }
    void Remove(const Entity& owner, const std::string& key) {
        EraseIf([&](const Entry& entry) { return entry.owner.Get() == &owner && entry.key == key; });
    }
    void RemoveAll(const Entity& owner) {
        EraseIf([&](const Entry& entry) { return entry.owner.Get() == &owner; });
    }
    void Clear() { list_.reset(); }
    // Handlers whose owners live.
    size_t Count() const {
        if (list_ == nullptr) return 0;
        size_t count = 0;
        for (const Entry& entry : *list_) count += entry.owner ? 1 : 0;
        return count;
    }

    // `call(handler)` for each handler of a live owner.
    template <class Call>
    void Raise(Call&& call) {
        if (list_ == nullptr) return;
        const std::shared_ptr<const List> raising = list_;  // a change made meanwhile copies
        bool owner_gone = false;
        for (const Entry& entry : *raising) {
            if (!entry.owner) {
                owner_gone = true;
                continue;
            }
            World::Guard([&] { call(entry.handler); });
        }
        if (owner_gone) EraseIf([](const Entry& entry) { return !entry.owner; });
    }

private:
    struct Entry {
        Ref<Entity> owner;
        std::string key;
        Handler handler;
    };
    using List = std::vector<Entry>;

    // The list to change: copied first while a raise walks it.
    List& Writable() {
        if (list_ == nullptr) {
            list_ = std::make_shared<List>();
        } else if (list_.use_count() > 1) {
            list_ = std::make_shared<List>(*list_);
        }
        return *list_;
    }
    template <class Predicate>
    void EraseIf(Predicate&& predicate) {
        if (list_ == nullptr) return;
        bool any = false;
        for (const Entry& entry : *list_) any = any || predicate(entry);
        if (any) std::erase_if(Writable(), predicate);
    }

    std::shared_ptr<List> list_;  // null until the first handler, so idle lists cost nothing
};

}  // namespace engine
