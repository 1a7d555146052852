/*
 * Turns pointer positions into slider values, and the value into a 0..1 share for drawing. A press
 * or drag goes through FollowPointer to SetValue, which fits the value before comparing it with
 * the old one.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/describer.h"
#include "engine/ui/ui_rect.h"

namespace engine {

KESTRO_REGISTER(Slider)
void Slider::Describe(Describer<Slider>& d) {
    d.Field("min_value", &Slider::min_value)
        .Field("max_value", &Slider::max_value)
        .Field("whole_numbers", &Slider::whole_numbers)
        .Property("value", &Slider::Value, &Slider::SetValueWithoutNotify)
        .Field("on_value_changed", &Slider::on_value_changed)
        .Field("fill_color", &Slider::fill_color)
        .Field("handle_color", &Slider::handle_color);
}

float Slider::Fit(float value) const {
    // std::clamp needs its bounds in order, while min_value may be the larger of the two.
    const float low = std::min(min_value, max_value);
    const float high = std::max(min_value, max_value);
    const float clamped = std::clamp(value, low, high);
    return whole_numbers ? std::round(clamped) : clamped;
}

float Slider::NormalizedValue() const {
    if (max_value == min_value) return 0.0f;
    return InverseLerp(min_value, max_value, value_);
}

void Slider::FollowPointer(const PointerEventData& data) {
    const auto rect = GetComponent<UiRect>();
    if (!rect || !IsInteractable()) return;
    const ScreenRect area = rect->WorldRect();
    if (area.Size().x <= 0.0f) return;
    // On a track from x 100 to 300, a press at 150 gives 0.25; over a range of 0 to 10 that is
    // 2.5, or 3 with whole_numbers.
    const float t = Clamp01((data.position.x - area.min.x) / area.Size().x);
    SetValue(min_value + (max_value - min_value) * t);
}

}  // namespace engine
