#pragma once
// The live (enabled and active) components of one render type, so the render
// service finds them each frame without walking every object. Components add
// themselves in OnEnable and leave in OnDisable; the world runs OnDisable for
// every live component before it destroys one, so no pointer outlives its component.
#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

template <class T>
class LiveComponents {
public:
    static void Add(T& component) { List().push_back(&component); }
    static void Remove(T& component) { std::erase(List(), &component); }

    // In the order they were enabled.
    static std::vector<T*> InWorld(const World& world) {
        std::vector<T*> found;
        for (T* component : List())
            if (&component->Object().GetWorld() == &world) found.push_back(component);
        return found;
    }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace engine
