#pragma once
// The player's weapons and the pickup system as the inventory and the pickups reach them: through the hub.
#include "engine/core/handle.h"

namespace kestro {

class PickupSystem;
class PlayerWeapons;
class WeaponBehavior;

PickupSystem* HubPickupSystem();
PlayerWeapons* HubPlayerWeapons();
// The weapon with this number on the hub's player; empty without a player or such a weapon.
engine::Ref<WeaponBehavior> HubWeaponAt(int number);

}  // namespace kestro
