/*
 * Registers the component and describes three fields, each reached through the settings struct
 * that ToFilter returns as the filter.
 */
#include "engine/render/filters/bloom.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(Bloom)

void Bloom::Describe(Describer<Bloom>& d) {
    d.Field("threshold", &Bloom::settings, &BloomFilter::threshold)
        .Field("intensity", &Bloom::settings, &BloomFilter::intensity)
        .Field("radius", &Bloom::settings, &BloomFilter::radius);
}

}  // namespace engine
