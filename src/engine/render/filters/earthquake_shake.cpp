/*
 * Registers the shake component and describes its speed and two offsets by name, each reached
 * through the nested settings struct.
 */
#include "engine/render/filters/earthquake_shake.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(EarthquakeShake)

void EarthquakeShake::Describe(Describer<EarthquakeShake>& d) {
    d.Field("speed", &EarthquakeShake::settings, &EarthquakeFilter::speed)
        .Field("x", &EarthquakeShake::settings, &EarthquakeFilter::x)
        .Field("y", &EarthquakeShake::settings, &EarthquakeFilter::y);
}

}  // namespace engine
