#pragma once
// The inventory page. The inventory issue fills in the move into and out of the
// progress record; the hub calls both only while a level is played.
#include "engine/core/describer_fwd.h"
#include "game_flow/ui/base_ui_page.h"

namespace kestro {

class InventoryManager : public BaseUIPage {
    KESTRO_COMPONENT(InventoryManager, BaseUIPage)

public:
    void LoadSavedData() {}
    void SaveItemsToGameRecord() {}
};

}  // namespace kestro
