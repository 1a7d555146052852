#include "engine/render/filters/screen_filter_component.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(ScreenFilterComponent)

void ScreenFilterComponent::Describe(Describer<ScreenFilterComponent>&) {}

}  // namespace engine
