#pragma once
// Labels. The text is drawn as stored: right-to-left strings arrive already
// shaped and in display order, and '\n' breaks a line.
#include <string>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/render/ui2d/fill_and_alignment.h"
#include "engine/ui/graphic.h"

namespace engine {

class UiService;

// A label in its UiRect; `font_size` is in canvas pixels.
class Text : public Graphic {
    KESTRO_COMPONENT(Text, Graphic)

public:
    std::string text;
    std::string font;  // asset name; empty: the default font
    float font_size = 24.0f;
    TextAlignment alignment = TextAlignment::UpperLeft;
};

// Text in the 3D world at its object's pose; `character_size` is in world units.
// Listed by the world's UI service while enabled.
class Text3D : public Component {
    KESTRO_COMPONENT(Text3D, Component)

public:
    std::string text;
    std::string font;
    float character_size = 0.1f;
    Color color{1.0f};
    TextAlignment alignment = TextAlignment::MiddleCenter;

    void OnEnable() override;
    void OnDisable() override;

private:
    UiService* service_ = nullptr;
};

}  // namespace engine
