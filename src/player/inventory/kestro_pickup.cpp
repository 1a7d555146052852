#include "player/inventory/kestro_pickup.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(KestroPickup)

void KestroPickup::Describe(engine::Describer<KestroPickup>& d) {
    d.Field("should_be_flushed", &KestroPickup::should_be_flushed);
}

}  // namespace kestro
