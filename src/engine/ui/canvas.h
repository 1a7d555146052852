#pragma once
// The root of a UI tree. Its rectangle is the whole screen; the elements below
// it are laid out in canvas pixels of `reference_resolution`, scaled by
// screen height / reference height (ScaleFactor). Canvases draw in
// `sort_order`, higher on top; equal orders draw in the order they were enabled.
// A canvas below another canvas is part of the outer one.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/input/screen_space.h"
#include "engine/render/window/screen.h"

namespace engine {

class UiService;

class Canvas : public Component {
    KESTRO_COMPONENT(Canvas, Component)

public:
    Vector2 reference_resolution = kDefaultReferenceResolution;
    int sort_order = 0;

    void OnEnable() override;
    void OnDisable() override;

    float ScaleFactor() const { return CanvasScaleFactor(reference_resolution, Screen::Area().Size()); }
    ScreenRect ScreenArea() const { return Screen::Area(); }
    // Nested inside another canvas.
    bool IsNested() const;

private:
    UiService* service_ = nullptr;
};

}  // namespace engine
