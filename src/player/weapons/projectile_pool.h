#pragma once
// The projectiles the weapons fire, by index (the bow's arrow, the explosive
// arrow); spells change a weapon's index to fire another kind.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace kestro {

class ProjectilePool : public engine::Component {
    KESTRO_COMPONENT(ProjectilePool, engine::Component)

public:
    std::vector<engine::Ref<engine::SceneObject>> projectiles;  // templates by pool index

    bool Has(int index) const {
        return index >= 0 && index < static_cast<int>(projectiles.size()) && projectiles[static_cast<size_t>(index)];
    }
    // An active instance placed at the pose; empty for an index the pool does not have.
    engine::Ref<engine::SceneObject> Spawn(int index, const engine::Vector3& position,
                                           const engine::Quaternion& rotation);
};

}  // namespace kestro
