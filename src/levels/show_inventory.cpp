/*
 * Registers ShowInventory and describes isSolved; ActiveZonePuzzle is not exposed by name.
 */
#include "levels/show_inventory.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(ShowInventory)

void ShowInventory::Describe(engine::Describer<ShowInventory>& d) {
    d.Field("isSolved", &ShowInventory::isSolved);
}

}  // namespace kestro
