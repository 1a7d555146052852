/*
 * Registers GameplayInsManager as a component and describes no fields or methods.
 */
#include "game_flow/gameplay_ins_manager.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(GameplayInsManager)

void GameplayInsManager::Describe(engine::Describer<GameplayInsManager>&) {}

}  // namespace kestro
