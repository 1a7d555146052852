#pragma once
// A sprite (or a plain rectangle without one) filling its UiRect, optionally
// only in part: `fill_amount` of it along the fill method.
#include "engine/core/asset.h"
#include "engine/render/ui2d/fill_and_alignment.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
    KESTRO_COMPONENT(Image, Graphic)

public:
    AssetRef<Asset> sprite;
    FillMethod fill_method = FillMethod::None;

    float FillAmount() const { return fill_amount_; }
    void SetFillAmount(float amount);  // clamped to 0..1

private:
    float fill_amount_ = 1.0f;
};

}  // namespace engine
