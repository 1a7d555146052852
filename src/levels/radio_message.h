#pragma once
// A radio message. So far only what the scene snapshot saves and restores.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class RadioMessage : public engine::Component {
    KESTRO_COMPONENT(RadioMessage, engine::Component)

public:
    bool isDone = false;
};

}  // namespace kestro
