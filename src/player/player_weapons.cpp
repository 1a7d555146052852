#include "player/player_weapons.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(PlayerWeapons)

void PlayerWeapons::Describe(engine::Describer<PlayerWeapons>& d) { d.Field("currentWeapon", &PlayerWeapons::currentWeapon); }

engine::Routine PlayerWeapons::SelectWeapon(int index, bool /*isOffhandThrow*/, bool /*endOffhandThrow*/) {
    currentWeapon = index;
    co_return;
}

}  // namespace kestro
