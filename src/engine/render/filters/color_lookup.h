#pragma once
// Colours remapped through a 256x16 lookup strip; without one, night vision.
#include "engine/core/asset.h"
#include "engine/render/filters/screen_filter_component.h"
#include "engine/render/render_assets.h"

namespace engine {

class ColorLookup final : public ScreenFilterComponent {
    KESTRO_COMPONENT(ColorLookup, ScreenFilterComponent)

public:
    AssetRef<TextureAsset> lookup;  // handed over as the filter's texture
    ColorLookupFilter settings;

    ScreenFilter ToFilter() const override;
};

}  // namespace engine
