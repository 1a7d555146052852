#pragma once
// A puzzle-item slot of the inventory page: the one item model it holds.
#include "player/inventory/base_inventory_item.h"
#include "player/inventory/kestro_pickup_model.h"

namespace kestro {

class PuzzleView : public BaseInventoryItem {
    KESTRO_COMPONENT(PuzzleView, BaseInventoryItem)

public:
    KestroPickupModel pickup;

    void AddPuzzle(const KestroPickupModel& pm) { pickup = pm; }
    // The slot's picture (its first child) shows the icon.
    void SetIcons();
};

}  // namespace kestro
