#include "levels/levels_registration.h"

#include "engine/core/core_registration.h"
#include "levels/in_game_loading.h"
#include "levels/radio_message.h"
#include "levels/show_inventory.h"
#include "levels/zoned_puzzle_animations.h"

namespace kestro {

void RegisterLevelsTypes() {
    engine::RegisterCoreTypes();
    InGameLoading::StaticType();
    RadioMessage::StaticType();
    ShowInventory::StaticType();
    ZonedPuzzleAnimations::StaticType();
}

}  // namespace kestro
