/*
 * Registers the map component with an empty description, exposing no fields.
 */
#include "game_flow/ui/map_manager.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(MapManager)

void MapManager::Describe(engine::Describer<MapManager>&) {}

}  // namespace kestro
