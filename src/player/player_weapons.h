#pragma once
// The player's weapons. So far only what the level driver calls to equip the
// saved weapon; switching, firing and ammunition are still to come.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/routine.h"

namespace kestro {

class PlayerWeapons : public engine::Component {
    KESTRO_COMPONENT(PlayerWeapons, engine::Component)

public:
    engine::Routine SelectWeapon(int index, bool, bool) {
        selected_ = index;
        co_return;
    }

    // The index of the last SelectWeapon, -1 before any.
    int Selected() const { return selected_; }

private:
    int selected_ = -1;
};

}  // namespace kestro
