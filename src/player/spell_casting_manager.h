#pragma once
// Grants a spell from a level object by switching its HUD button on.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class SpellCastingManager : public engine::Component {
    KESTRO_COMPONENT(SpellCastingManager, engine::Component)

public:
    // 1 auto-fire, 2 the explosive arrow, 3 slow motion; other ids do nothing.
    void ActiveAnSpell(int id);
};

}  // namespace kestro
