#pragma once
// A game's actions by name; an action's index is its position in the table.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/input/action_table.h"

namespace engine {

class ActionList {
public:
    explicit ActionList(std::span<const ActionInfo> actions);

    int Size() const { return static_cast<int>(kinds_.size()); }
    ActionKind Kind(int index) const { return kinds_[static_cast<size_t>(index)]; }
    // The index of a named action, or nothing for an unknown name.
    std::optional<int> Find(std::string_view name) const;
    // The index of a named action; throws std::invalid_argument naming an unknown one.
    int Index(std::string_view name) const;

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::vector<ActionKind> kinds_;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> index_by_name_;
};

}  // namespace engine
