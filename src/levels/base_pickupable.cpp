/*
 * Registers the component and describes by name the three private values behind its number,
 * feature and type getters.
 */
#include "levels/base_pickupable.h"

#include "engine/core/describer.h"

namespace kestro::pickupables {

KESTRO_REGISTER(BasePickupable)

void BasePickupable::Describe(engine::Describer<BasePickupable>& d) {
    d.Field("_number", &BasePickupable::_number)
        .Field("_feature", &BasePickupable::_feature)
        .Field("_type", &BasePickupable::_type);
}

}  // namespace kestro::pickupables
