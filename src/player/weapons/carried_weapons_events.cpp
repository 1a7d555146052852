/*
 * Defines storage for the static event that the class raises.
 */
#include "player/weapons/carried_weapons_events.h"

namespace kestro {

engine::Event<int, int, int> CarriedWeaponsEvents::WeaponFireEvent;

}  // namespace kestro
