#pragma once
// A choice among text options. The value is an option index; it is clamped to
// the options (0 without any). A click steps to the next option, wrapping, as
// the option list is not drawn as a pop-up.
#include <string>
#include <vector>

#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"

namespace engine {

class Dropdown : public Selectable, public PointerClickHandler {
    KESTRO_COMPONENT(Dropdown, Selectable)

public:
    std::vector<std::string> options;
    SceneEventList on_value_changed;

    int Value() const { return value_; }
    void SetValue(int value) { ChangeValue(value_, Fit(value), on_value_changed, true); }
    void SetValueWithoutNotify(int value) { ChangeValue(value_, Fit(value), on_value_changed, false); }
    // The shown option's text; empty without options.
    std::string CaptionText() const;
    void OnPointerClick(const PointerEventData& data) override;

private:
    int Fit(int value) const;

    int value_ = 0;
};

}  // namespace engine
