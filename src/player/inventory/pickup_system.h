#pragma once
// Takes world pickups into the inventory slot views. So far it only holds the
// weapon views, which the weapon switch marks as equipped.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "player/inventory/weapon_view.h"

namespace kestro {

class PickupSystem : public engine::Component {
    KESTRO_COMPONENT(PickupSystem, engine::Component)

public:
    std::vector<engine::Ref<WeaponView>> weapon_views;  // by weapon number - 1
};

}  // namespace kestro
