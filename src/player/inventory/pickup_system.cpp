#include "player/inventory/pickup_system.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(PickupSystem)

void PickupSystem::Describe(engine::Describer<PickupSystem>& d) { d.Field("weapon_views", &PickupSystem::weapon_views); }

}  // namespace kestro
