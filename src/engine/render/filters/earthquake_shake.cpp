#include "engine/render/filters/earthquake_shake.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(EarthquakeShake)

void EarthquakeShake::Describe(Describer<EarthquakeShake>& d) {
    d.Field("speed", &EarthquakeShake::speed)
        .Field("x", &EarthquakeShake::x)
        .Field("y", &EarthquakeShake::y);
}

ScreenFilter EarthquakeShake::ToFilter() const {
    EarthquakeFilter filter;
    filter.speed = speed;
    filter.x = x;
    filter.y = y;
    return filter;
}

}  // namespace engine
