#include "player/inventory/weapon_view.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(WeaponView)

void WeaponView::Describe(engine::Describer<WeaponView>& d) {
    d.Field("pickups", &WeaponView::pickups)
        .Field("_ammo", &WeaponView::_ammo)
        .Field("_is_among_carried", &WeaponView::_is_among_carried)
        .Field("is_equipped", &WeaponView::is_equipped);
}

}  // namespace kestro
