#pragma once
// The spells' component types, registered by name for scenes.

namespace kestro {

void RegisterSpellTypes();

}  // namespace kestro
