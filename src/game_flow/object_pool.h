#pragma once
// Ready-made instances of effect objects, lent by lower-cased name and given
// back instead of being created and destroyed each time. Parked instances are
// inactive under the parking point `dirt_yard`.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace kestro {

class ObjectPool : public engine::Component {
    KESTRO_COMPONENT(ObjectPool, engine::Component)

public:
    using Stack = std::vector<engine::Ref<engine::SceneObject>>;

    engine::Ref<engine::Transform> dirt_yard;
    engine::Vector3 SafeSpawnZone{0.0f};
    // Templates by lower-cased name; absent until the pool is created.
    std::optional<std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>>> pool;
    std::optional<std::map<std::string, Stack, std::less<>>> availableItems;
    int instantiate_counter = 1;
    std::vector<engine::Ref<engine::SceneObject>> objectsToAdd;

    void OnCreate() override;

    // An inactive, unparented instance; the caller places it and switches it on.
    // Throws for a name that is not registered, or before the pool exists.
    engine::Ref<engine::SceneObject> GetItem(std::string_view itemName, int how_many_to_instantiate_if_not_available);
    void RecycleItem(engine::SceneObject* item, std::string_view nameOfTheCategoryToBeRecycledIn);
    // An empty category named after the object; false for no object.
    bool AddItem(engine::SceneObject* item);
    // Forgets every template and parked instance (the instances stay where they are).
    void EmptyPool();

    void FillPool();
    void CreateExtrasOf(std::string_view objName);
    engine::Ref<engine::SceneObject> SearchForAvailableItems(std::string_view name);
    void AddAvailableItem(std::string_view nameOfTheCategoryToBeAddedTo, engine::SceneObject& item);
    void HideInTheDark(engine::SceneObject& GO);
};

}  // namespace kestro
