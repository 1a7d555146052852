/*
 * Registers the component and describes its strength, held in the same struct that ToFilter
 * returns.
 */
#include "engine/render/filters/chromatic_aberration.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(ChromaticAberration)

void ChromaticAberration::Describe(Describer<ChromaticAberration>& d) {
    d.Field("strength", &ChromaticAberration::settings, &ChromaticAberrationFilter::strength);
}

}  // namespace engine
