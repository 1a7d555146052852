#pragma once
// An on / off switch; a click flips it. on_value_changed fires when the state
// changes. The graphic on its object is the box; the UI draws a mark in it while on.
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle : public Selectable, public PointerClickHandler {
    KESTRO_COMPONENT(Toggle, Selectable)

public:
    SceneEventList on_value_changed;
    Color check_color{0.2f, 0.2f, 0.2f, 1.0f};

    bool IsOn() const { return is_on_; }
    void SetIsOn(bool on) { ChangeValue(is_on_, on, on_value_changed, true); }
    void SetIsOnWithoutNotify(bool on) { ChangeValue(is_on_, on, on_value_changed, false); }
    void OnPointerClick(const PointerEventData& data) override;

private:
    bool is_on_ = false;
};

}  // namespace engine
