/*
 * Binds the data key strength to a member nested inside the component's settings.
 */
#include "engine/render/filters/sharpen.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(Sharpen)

void Sharpen::Describe(Describer<Sharpen>& d) {
    d.Field("strength", &Sharpen::settings, &SharpenFilter::strength);
}

}  // namespace engine
