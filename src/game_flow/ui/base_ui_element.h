#pragma once
// An animated interface part with the page base's show and hide; the base of usable HUD elements.
#include "engine/core/describer_fwd.h"
#include "game_flow/ui/base_ui_page.h"

namespace kestro {

class BaseUIElement : public BaseUIPage {
    KESTRO_COMPONENT(BaseUIElement, BaseUIPage)
};

}  // namespace kestro
