#pragma once
// An on-screen button held while a touch that began on it stays on it, or
// while code holds it.
#include <string>

#include "engine/input/touch_control.h"

namespace engine {

class TouchButton : public TouchControl {
    KESTRO_COMPONENT(TouchButton, TouchControl)

public:
    std::string action;  // the input action it holds; empty: none
    // False: touches pass it by and only code presses it (a dimmed button).
    bool directly_pressable = true;
    // Keeps its touch when the finger slides off it.
    bool sticky = false;
    // Being placed by the layout editor: touches do not press it.
    bool dynamic_region = false;

    void OnStart() override;
    void OnDisable() override;

    // Held by code, whatever touches do, until released by code.
    void SetPressedByCode(bool pressed) { pressed_by_code_ = pressed; }
    bool Held() const { return pressed_by_code_ || (Touched() && !dynamic_region); }

    void AddTo(ActionInputs& inputs) const override;

protected:
    bool Accepts(Vector2 point, Vector2 screen_size) const override;
    bool Keeps(Vector2 point, Vector2 screen_size) const override;
    void OnTouchMoved(Vector2, Vector2) override {}
    void OnTouchLost() override {}

private:
    bool pressed_by_code_ = false;
};

}  // namespace engine
