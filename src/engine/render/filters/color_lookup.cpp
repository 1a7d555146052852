/*
 * Registers the component and builds its filter from the settings plus the texture of the lookup
 * asset.
 */
#include "engine/render/filters/color_lookup.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(ColorLookup)

void ColorLookup::Describe(Describer<ColorLookup>& d) {
    d.Field("lookup", &ColorLookup::lookup)
        .Field("intensity", &ColorLookup::settings, &ColorLookupFilter::intensity);
}

ScreenFilter ColorLookup::ToFilter() const {
    // Works on a copy, so the component's own settings stay unchanged.
    ColorLookupFilter filter = settings;
    // Without an asset the texture is null.
    filter.lookup = lookup ? lookup->texture : nullptr;
    return filter;
}

}  // namespace engine
