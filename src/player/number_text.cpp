/*
 * Rounds a value and writes it into the text component on the same object. The halves go to even
 * because std::nearbyint follows the current rounding mode, whose default does so; another mode
 * would change the numbers shown.
 */
#include "player/number_text.h"

#include <cmath>
#include <string>

#include "engine/core/describer.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace kestro {

KESTRO_REGISTER(NumberText)

float RoundHalfToEven(float value) { return std::nearbyint(value); }

void NumberText::Describe(engine::Describer<NumberText>& d) {
    d.Field("shownValue", &NumberText::shownValue).Field("textColor", &NumberText::textColor);
}

void NumberText::SetValue(float value) {
    shownValue = RoundHalfToEven(value);
    // The value is whole by now; the cast makes to_string give 12 instead of 12.000000.
    if (auto text = Object().GetComponent<engine::Text>()) text->text = std::to_string(static_cast<int>(shownValue));
}

void NumberText::SetColor(const engine::Color& color) {
    if (auto text = Object().GetComponent<engine::Text>()) text->color = color;
}

}  // namespace kestro
