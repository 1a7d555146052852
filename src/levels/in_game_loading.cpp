/*
 * Registers InGameLoading and describes idIn alone; the static ID stays out of the description.
 */
#include "levels/in_game_loading.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(InGameLoading)

void InGameLoading::Describe(engine::Describer<InGameLoading>& d) {
    d.Field("idIn", &InGameLoading::idIn);
}

}  // namespace kestro
