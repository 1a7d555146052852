/*
 * Keeps the process-wide table behind weak handles. Constructing an Entity claims a slot, a freed
 * one if there is any, and copies its generation; ReleaseHandle empties the slot, raises the
 * generation and offers the slot for reuse. Resolve gives the pointer back only while both numbers
 * match.
 */
#include "engine/core/handle.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Entity* entity = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty: the null handle
    std::vector<uint32_t> free_slots;
};

Table& GetTable() {
    static Table table;
    return table;
}

}  // namespace

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer is released with free rather
    // than delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

Entity::Entity() {
    Table& table = GetTable();
    if (!table.free_slots.empty()) {
        handle_index_ = table.free_slots.back();
        table.free_slots.pop_back();
    } else {
        handle_index_ = static_cast<uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    Slot& slot = table.slots[handle_index_];
    slot.entity = this;
    handle_generation_ = slot.generation;
}

Entity::~Entity() { ReleaseHandle(); }

void Entity::ReleaseHandle() {
    // Index 0 marks an entity already released, so the destructor does not free the slot a second
    // time after an explicit ReleaseHandle.
    if (handle_index_ == 0) return;
    Table& table = GetTable();
    Slot& slot = table.slots[handle_index_];
    slot.entity = nullptr;
    ++slot.generation;  // stale handles never match again
    table.free_slots.push_back(handle_index_);
    handle_index_ = 0;
}

Entity* HandleTable::Resolve(uint32_t index, uint32_t generation) {
    const Table& table = GetTable();
    if (index >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[index];
    return slot.generation == generation ? slot.entity : nullptr;
}

}  // namespace engine
