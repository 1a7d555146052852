#pragma once
// The save indicator of the HUD; shown by the checkpoint road.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class SaveUIIndicator : public engine::Component {
    KESTRO_COMPONENT(SaveUIIndicator, engine::Component)
};

}  // namespace kestro
