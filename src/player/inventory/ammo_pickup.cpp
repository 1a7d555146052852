#include "player/inventory/ammo_pickup.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(AmmoPickup)

void AmmoPickup::Describe(engine::Describer<AmmoPickup>& d) {
    d.Field("pickupType", &AmmoPickup::pickupType)
        .Field("ammoAmount", &AmmoPickup::ammoAmount)
        .Field("pickupParticle", &AmmoPickup::pickupParticle);
}

}  // namespace kestro
