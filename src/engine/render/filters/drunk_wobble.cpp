/*
 * Registers the wobble component and describes its one tunable number, reached through the nested
 * settings struct.
 */
#include "engine/render/filters/drunk_wobble.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(DrunkWobble)

void DrunkWobble::Describe(Describer<DrunkWobble>& d) {
    d.Field("strength", &DrunkWobble::settings, &DrunkFilter::strength);
}

}  // namespace engine
