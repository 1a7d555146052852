#pragma once
// An on-screen stick: a touch that begins within `radius` of the control's
// centre drives two axes with its offset from the centre over the radius, up to
// length 1. No dead zone is applied here; the game applies its own radial one.
#include <string>

#include "engine/input/touch_control.h"

namespace engine {

class TouchStick : public TouchControl {
    KESTRO_COMPONENT(TouchStick, TouchControl)

public:
    // The input axes it drives; empty: none.
    std::string action_x;
    std::string action_y;
    float radius = 100.0f;  // canvas pixels

    void OnStart() override;

    Vector2 Value() const { return value_; }
    void AddTo(ActionInputs& inputs) const override;

protected:
    bool Accepts(Vector2 point, Vector2 screen_size) const override;
    // A stick keeps its finger wherever it goes.
    bool Keeps(Vector2, Vector2) const override { return true; }
    void OnTouchMoved(Vector2 point, Vector2 screen_size) override;
    void OnTouchLost() override { value_ = Vector2(0.0f); }

private:
    float ScreenRadius(Vector2 screen_size) const { return radius * ScaleFactorFor(screen_size); }

    Vector2 value_{0.0f};
};

}  // namespace engine
