/*
 * Registers the component by name; its description exposes no fields or methods.
 */
#include "player/player_weapons.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(PlayerWeapons)

void PlayerWeapons::Describe(engine::Describer<PlayerWeapons>&) {}

}  // namespace kestro
