#pragma once
// The in-game HUD's page.
#include "engine/core/describer_fwd.h"
#include "game_flow/ui/base_ui_page.h"

namespace kestro {

class HUDManager : public BaseUIPage {
    KESTRO_COMPONENT(HUDManager, BaseUIPage)
};

}  // namespace kestro
