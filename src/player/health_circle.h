#pragma once
// The health and thirst ring of the HUD, shown and hidden as an animated HUD element.
#include "engine/core/describer_fwd.h"
#include "game_flow/ui/base_ui_element.h"

namespace kestro {

class Health_circle : public BaseUIElement {
    KESTRO_COMPONENT(Health_circle, BaseUIElement)

public:
    void Init() {}
};

}  // namespace kestro
