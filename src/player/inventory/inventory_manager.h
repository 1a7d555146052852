#pragma once
// The inventory page. The hub moves the inventory into and out of the progress
// record only while a level is played; the moves themselves are still to come.
#include "engine/core/describer_fwd.h"
#include "game_flow/game_progression_record.h"
#include "game_flow/ui/base_ui_page.h"

namespace kestro {

class InventoryManager : public BaseUIPage {
    KESTRO_COMPONENT(InventoryManager, BaseUIPage)

public:
    void LoadSavedData(GameProgressionRecord&) {}
    void SaveItemsToGameRecord(GameProgressionRecord&) {}
};

}  // namespace kestro
