/*
 * Makes a new object from an indexed template on each request; the class keeps no reference to it
 * and takes none back for reuse.
 */
#include "player/weapons/projectile_pool.h"

#include "engine/core/describer.h"
#include "engine/core/world.h"

namespace kestro {

KESTRO_REGISTER(ProjectilePool)

void ProjectilePool::Describe(engine::Describer<ProjectilePool>& d) {
    d.Field("projectiles", &ProjectilePool::projectiles);
}

engine::Ref<engine::SceneObject> ProjectilePool::Spawn(int index, const engine::Vector3& position,
                                                       const engine::Quaternion& rotation) {
    // Has also refuses an empty slot, which the dereference below depends on.
    if (!Has(index)) return {};
    engine::Ref<engine::SceneObject> instance =
        Object().GetWorld().Instantiate(*projectiles[static_cast<size_t>(index)], position, rotation);
    if (instance) instance->SetActive(true);
    return instance;
}

}  // namespace kestro
