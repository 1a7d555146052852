#pragma once
// The root of a UI tree. Its rectangle is the whole screen; the elements below
// it are laid out in canvas pixels of `reference_resolution`, scaled by
// screen height / reference height (ScaleFactor). Canvases draw in
// `sort_order`, higher on top; equal orders draw in the order they were enabled.
// A canvas below another canvas is part of the outer one.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/input/screen_space.h"

namespace engine {

class UiService;

class Canvas : public Component {
    KESTRO_COMPONENT(Canvas, Component)

public:
    Vector2 reference_resolution = kDefaultReferenceResolution;
    int sort_order = 0;

    void OnEnable() override;
    void OnDisable() override;

    // The screen as the world's input service knows it (the default size without one).
    Vector2 ScreenSize() const;
    float ScaleFactor() const { return CanvasScaleFactor(reference_resolution, ScreenSize()); }
    ScreenRect ScreenArea() const { return {Vector2(0.0f), ScreenSize()}; }
    // Nested inside another canvas.
    bool IsNested() const;

private:
    UiService* service_ = nullptr;
};

}  // namespace engine
