#pragma once
// Damage, death and corpses: the receivers' types, registered by name for scenes.

namespace kestro {

void RegisterDamageTypes();

}  // namespace kestro
