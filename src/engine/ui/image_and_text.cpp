/*
 * Describes images and both kinds of label, and keeps world text listed with the UI service while
 * it is enabled. The fill amount is described through its setter, so a described 1.4 is stored as
 * 1.
 */
#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_service.h"

namespace engine {

KESTRO_REGISTER(Image)
void Image::Describe(Describer<Image>& d) {
    d.Field("sprite", &Image::sprite)
        .Field("fill_method", &Image::fill_method)
        .Property("fill_amount", &Image::FillAmount, &Image::SetFillAmount);
}

void Image::SetFillAmount(float amount) { fill_amount_ = Clamp01(amount); }

KESTRO_REGISTER(Text)
void Text::Describe(Describer<Text>& d) {
    d.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("font_size", &Text::font_size)
        .Field("alignment", &Text::alignment);
}

KESTRO_REGISTER(Text3D)
void Text3D::Describe(Describer<Text3D>& d) {
    // Text3D isn't a Graphic and so lists a colour of its own; Text leaves that to Graphic.
    d.Field("text", &Text3D::text)
        .Field("font", &Text3D::font)
        .Field("character_size", &Text3D::character_size)
        .Field("color", &Text3D::color)
        .Field("alignment", &Text3D::alignment);
}

void Text3D::OnEnable() {
    service_ = Object().GetWorld().GetService<UiService>();
    if (service_ != nullptr) service_->RegisterWorldText(*this);
}

void Text3D::OnDisable() {
    if (service_ != nullptr) service_->UnregisterWorldText(*this);
    // Forgotten after leaving, so a second disable has nothing to unregister.
    service_ = nullptr;
}

}  // namespace engine
