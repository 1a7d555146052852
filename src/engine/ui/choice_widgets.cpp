/*
 * Holds the toggle's click and the drop-down's index clamping, with the descriptions of both.
 * Values written through a description use the silent setters, so they don't fire
 * on_value_changed.
 */
#include <algorithm>

#include "engine/core/describer.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/toggle.h"

namespace engine {

KESTRO_REGISTER(Toggle)
void Toggle::Describe(Describer<Toggle>& d) {
    d.Property("is_on", &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify)
        .Field("on_value_changed", &Toggle::on_value_changed)
        .Field("check_color", &Toggle::check_color);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!is_on_);
}

KESTRO_REGISTER(Dropdown)
void Dropdown::Describe(Describer<Dropdown>& d) {
    // Keep options ahead of value: the setter clamps to the options held at that moment, so a 2
    // written first would be stored as 0.
    d.Field("options", &Dropdown::options)
        .Property("value", &Dropdown::Value, &Dropdown::SetValueWithoutNotify)
        .Field("on_value_changed", &Dropdown::on_value_changed)
        .Field("caption_color", &Dropdown::caption_color)
        .Field("caption_font_size", &Dropdown::caption_font_size)
        .Field("list_color", &Dropdown::list_color)
        .Field("chosen_color", &Dropdown::chosen_color);
}

int Dropdown::Fit(int value) const {
    if (options.empty()) return 0;
    return std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

std::string Dropdown::CaptionText() const {
    // Fitted again since options may have shrunk after value_ was stored: 4 with three options
    // shows index 2.
    const int shown = Fit(value_);
    return options.empty() ? std::string() : options[shown];
}


}  // namespace engine
