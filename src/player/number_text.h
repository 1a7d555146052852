#pragma once
// A number on the HUD (health, hunger, thirst): the value shown, rounded to the
// nearest whole number with halves to even, in the label's normal colour unless
// told otherwise.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"

namespace kestro {

// Nearest whole number, halves to the even neighbour (12.5 gives 12, 13.5 gives 14).
float RoundHalfToEven(float value);

class NumberText : public engine::Component {
    KESTRO_COMPONENT(NumberText, engine::Component)

public:
    float shownValue = 0.0f;
    engine::Color textColor{1.0f};  // the normal colour

    void SetValue(float value);
    void SetColor(const engine::Color& color);
};

}  // namespace kestro
