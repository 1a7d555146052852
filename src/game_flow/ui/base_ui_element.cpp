/*
 * Registers the element type, which describes no fields of its own.
 */
#include "game_flow/ui/base_ui_element.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(BaseUIElement)

void BaseUIElement::Describe(engine::Describer<BaseUIElement>&) {}

}  // namespace kestro
