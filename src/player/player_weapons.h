#pragma once
// The weapon switcher on the weapon root. So far only the weapon number in hand
// and the switch that sets it; the weapons themselves are still to come.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/routine.h"

namespace kestro {

class PlayerWeapons : public engine::Component {
    KESTRO_COMPONENT(PlayerWeapons, engine::Component)

public:
    int currentWeapon = 0;

    engine::Routine SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow);
};

}  // namespace kestro
