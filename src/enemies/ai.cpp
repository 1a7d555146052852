#include "enemies/ai.h"

#include "enemies/damage_receivers.h"
#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(AI)

void AI::Describe(engine::Describer<AI>& d) {
    d.Field("factionNum", &AI::factionNum)
        .Field("followOnUse", &AI::followOnUse)
        .Field("playerIsBehind", &AI::playerIsBehind)
        .Field("CharacterDamageComponent", &AI::CharacterDamageComponent)
        .Method("CommandNPC", &AI::CommandNPC);
}

}  // namespace kestro
