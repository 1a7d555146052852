/*
 * Registers the component with no fields to describe and returns a default antialiasing filter.
 */
#include "engine/render/filters/antialiasing.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(Antialiasing)

void Antialiasing::Describe(Describer<Antialiasing>&) {}

ScreenFilter Antialiasing::ToFilter() const {
    return AntialiasFilter{};
}

}  // namespace engine
