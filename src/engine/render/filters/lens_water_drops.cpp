/*
 * Describes the lens drop component's fields by name and folds its two sizes into the amount and
 * size of a WaterDropsFilter.
 */
#include "engine/render/filters/lens_water_drops.h"

#include <algorithm>

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(LensWaterDrops)

void LensWaterDrops::Describe(Describer<LensWaterDrops>& d) {
    d.Field("TimeX", &LensWaterDrops::time_x)
        .Field("Distortion", &LensWaterDrops::distortion)
        .Field("SizeX", &LensWaterDrops::size_x)
        .Field("SizeY", &LensWaterDrops::size_y)
        .Field("Speed", &LensWaterDrops::speed);
}

ScreenFilter LensWaterDrops::ToFilter() const {
    WaterDropsFilter filter;
    // Sizes 3 and 2 give amount 1 and size 3; negative sizes give 0 for both.
    const float largest = std::max(size_x, size_y);
    filter.amount = std::clamp(largest, 0.0f, 1.0f);
    filter.size = std::max(0.0f, largest);
    return filter;
}

}  // namespace engine
