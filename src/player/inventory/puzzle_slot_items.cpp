/*
 * Answers whether a single puzzle item may be unlocked yet, by comparing its level with the one in
 * the saved game.
 */
#include "player/inventory/puzzle_slot_items.h"

#include "engine/core/describer.h"
#include "game_flow/game_manager.h"

namespace kestro {

KESTRO_REGISTER(BaseSinglePuzzleItem)
KESTRO_REGISTER(BaseMultiPuzzleItem)
KESTRO_REGISTER(AmmoView)

void BaseSinglePuzzleItem::Describe(engine::Describer<BaseSinglePuzzleItem>& d) {
    d.Field("_unlock_on_level", &BaseSinglePuzzleItem::_unlock_on_level);
}

void BaseMultiPuzzleItem::Describe(engine::Describer<BaseMultiPuzzleItem>&) {}

void AmmoView::Describe(engine::Describer<AmmoView>&) {}

bool BaseSinglePuzzleItem::can_be_unlocked() const {
    // Without a game manager the answer is false. The bound is inclusive: for an unlock level of
    // 3, saved level 2 gives false and 3 gives true.
    const GameManager* hub = GameManager::instance();
    return hub != nullptr && hub->current_saved_game.current_level >= _unlock_on_level;
}

}  // namespace kestro
