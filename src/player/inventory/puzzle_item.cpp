/*
 * Publishes two methods under their names; both are virtual, so a call through either pointer runs
 * a subclass's override.
 */
#include "player/inventory/puzzle_item.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(PuzzleItem)

void PuzzleItem::Describe(engine::Describer<PuzzleItem>& d) {
    d.Method("Action", &PuzzleItem::Action).Method("AddToInventory", &PuzzleItem::AddToInventory);
}

}  // namespace kestro
