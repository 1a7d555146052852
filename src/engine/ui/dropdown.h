#pragma once
// A choice among text options. The value is an option index; it is clamped to
// the options (0 without any). The UI draws the chosen option's text over the
// graphic on its object. A tap opens the option list over everything else: a
// tap on an option chooses it, a tap anywhere else closes the list.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"

namespace engine {

class SceneObject;

class Dropdown : public Selectable, public PointerClickHandler {
    KESTRO_COMPONENT(Dropdown, Selectable)

public:
    std::vector<std::string> options;
    SceneEventList on_value_changed;
    Color caption_color{0.0f, 0.0f, 0.0f, 1.0f};
    float caption_font_size = 24.0f;  // canvas pixels
    Color list_color{1.0f};
    Color chosen_color{0.8f, 0.8f, 0.8f, 1.0f};  // the chosen option's row in the list

    int Value() const { return value_; }
    void SetValue(int value) { ChangeValue(value_, Fit(value), on_value_changed, true); }
    void SetValueWithoutNotify(int value) { ChangeValue(value_, Fit(value), on_value_changed, false); }
    // The shown option's text; empty without options.
    std::string CaptionText() const;

    bool IsOpen() const { return static_cast<bool>(list_); }
    void Open();
    void Close();
    // A tap in the open list: an option's index chooses it; -1 (outside the options) only closes.
    void Picked(int index);

    void OnPointerClick(const PointerEventData& data) override;
    void OnDisable() override { Close(); }

private:
    int Fit(int value) const;

    int value_ = 0;
    Ref<SceneObject> list_;
};

// A row of an open drop-down's list, or the cover around it (index -1).
class DropdownListEntry : public Component, public PointerClickHandler {
    KESTRO_COMPONENT(DropdownListEntry, Component)

public:
    Ref<Dropdown> dropdown;
    int index = -1;

    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
