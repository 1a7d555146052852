/*
 * Registers the HUD manager type, which describes no fields or methods.
 */
#include "game_flow/ui/hud_manager.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(HUDManager)

void HUDManager::Describe(engine::Describer<HUDManager>&) {}

}  // namespace kestro
