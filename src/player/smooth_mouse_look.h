#pragma once
// The player's camera look; switched off by the hub while a level starts.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class SmoothMouseLook : public engine::Component {
    KESTRO_COMPONENT(SmoothMouseLook, engine::Component)
};

}  // namespace kestro
