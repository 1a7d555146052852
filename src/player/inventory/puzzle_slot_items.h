#pragma once
// Puzzle items of the inventory page that stand alone or come in sets. A single
// item unlocks from a level on; what its tip shows and what unlocking does is
// for the level that places it.
#include "engine/core/describer_fwd.h"
#include "player/inventory/base_inventory_item.h"

namespace kestro {

class BaseSinglePuzzleItem : public BaseInventoryItem {
    KESTRO_COMPONENT(BaseSinglePuzzleItem, BaseInventoryItem)

public:
    int _unlock_on_level = 0;

    void OnTap() override {}
    void OnDoubleTap() override {}

    int unlock_on_level_progression() const { return _unlock_on_level; }
    bool can_be_unlocked() const;
    virtual void ShowTip() {}
    virtual void Unlock() {}
};

class BaseMultiPuzzleItem : public BaseInventoryItem {
    KESTRO_COMPONENT(BaseMultiPuzzleItem, BaseInventoryItem)
};

// An ammunition slot: only its place on the page.
class AmmoView : public BaseInventoryItem {
    KESTRO_COMPONENT(AmmoView, BaseInventoryItem)
};

}  // namespace kestro
