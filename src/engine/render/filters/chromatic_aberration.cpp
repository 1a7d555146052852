#include "engine/render/filters/chromatic_aberration.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(ChromaticAberration)

void ChromaticAberration::Describe(Describer<ChromaticAberration>& d) {
    d.Field("strength", &ChromaticAberration::strength);
}

ScreenFilter ChromaticAberration::ToFilter() const {
    ChromaticAberrationFilter filter;
    filter.strength = strength;
    return filter;
}

}  // namespace engine
