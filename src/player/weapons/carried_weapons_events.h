#pragma once
// The weapon event: raised at every change of a weapon's ammunition (switch,
// shot, reload, magazine fill, pickup); the carried-weapon labels listen.
#include "engine/core/events.h"

namespace kestro {

class CarriedWeaponsEvents {
public:
    static engine::Event<int, int, int> WeaponFireEvent;

    static void WeaponFireInvocation(int weapon_num, int lefover_ammo, int bullets_in_current_magazinge) {
        WeaponFireEvent.Raise(weapon_num, lefover_ammo, bullets_in_current_magazinge);
    }
};

}  // namespace kestro
