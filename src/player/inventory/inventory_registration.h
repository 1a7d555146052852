#pragma once
// The inventory's component types: slot views, the pickup system, the page,
// world pickups and supply balancers.

namespace kestro {

// Idempotent; called from the player's registration.
void RegisterInventoryTypes();

}  // namespace kestro
