#pragma once
// An NPC's brain, as far as the player's use ray and backstab read it. The
// brain's own behaviour is still to come.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class CharacterDamage;

class AI : public engine::Component {
    KESTRO_COMPONENT(AI, engine::Component)

public:
    int factionNum = 1;  // 1 the player's allies, 2 and 3 hostile
    bool followOnUse = false;
    bool playerIsBehind = false;
    engine::Ref<CharacterDamage> CharacterDamageComponent;

    // The player's use: an ally starts or stops following.
    virtual void CommandNPC() {}
};

}  // namespace kestro
