#pragma once
// The play statistics' results screen and the store prompts, registered by name for scenes.

namespace kestro {

void RegisterResultsTypes();

}  // namespace kestro
