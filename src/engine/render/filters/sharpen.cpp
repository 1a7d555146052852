#include "engine/render/filters/sharpen.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(Sharpen)

void Sharpen::Describe(Describer<Sharpen>& d) {
    d.Field("strength", &Sharpen::strength);
}

ScreenFilter Sharpen::ToFilter() const {
    SharpenFilter filter;
    filter.strength = strength;
    return filter;
}

}  // namespace engine
