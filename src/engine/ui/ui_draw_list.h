#pragma once
// What the UI shows this frame, written into the renderer's 2D layer in draw
// order (later items over earlier ones), in screen pixels, with what sliders,
// toggles, drop-downs and labelled touch controls show of their state over
// their graphic. Colours are final:
// graphic colour x widget tint x renderer alpha x canvas group alpha. Fully
// transparent items are left out. The layer's items are overwritten in place,
// so a frame like the last allocates nothing.
#include "engine/render/ui2d/ui.h"

namespace engine {

class UiService;

void FillUiLayer(const UiService& service, UiLayer& layer);

}  // namespace engine
