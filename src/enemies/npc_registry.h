#pragma once
// The level's register of NPCs. Joining and leaving are still to come.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class NPCRegistry : public engine::Component {
    KESTRO_COMPONENT(NPCRegistry, engine::Component)

public:
    // Every registered NPC leaves the register.
    void UnregisterAllNpc() {}
};

}  // namespace kestro
