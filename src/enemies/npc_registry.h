#pragma once
// The level's register of NPCs. Joining and leaving are still to come.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"

namespace kestro {

class NPCRegistry : public engine::Component {
    KESTRO_COMPONENT(NPCRegistry, engine::Component)

public:
    // Every registered NPC leaves the register.
    void UnregisterAllNpc() {}
    // Sends the allies that follow the player to a point.
    virtual void MoveFolowingNpcs(const engine::Vector3& /*position*/) {}
};

}  // namespace kestro
