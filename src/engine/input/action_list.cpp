/*
 * Turns action names into array positions: the constructor fills a hash map from a game's table,
 * and the lookups report an unknown name either as an empty result or as an exception.
 */
#include "engine/input/action_list.h"

#include <stdexcept>

namespace engine {

ActionList::ActionList(std::span<const ActionInfo> actions) {
    kinds_.reserve(actions.size());
    for (const ActionInfo& action : actions) {
        // Size() counts the kinds stored so far, so here it is this action's own index; kinds_ may
        // grow only after this line.
        if (!index_by_name_.emplace(std::string(action.name), Size()).second)
            throw std::invalid_argument("Input action \"" + std::string(action.name) + "\" is listed twice");
        kinds_.push_back(action.kind);
    }
}

std::optional<int> ActionList::Find(std::string_view name) const {
    const auto found = index_by_name_.find(name);
    if (found == index_by_name_.end()) return std::nullopt;
    return found->second;
}

int ActionList::Index(std::string_view name) const {
    if (auto index = Find(name)) return *index;
    throw std::invalid_argument("Unknown input action \"" + std::string(name) + "\"");
}

}  // namespace engine
