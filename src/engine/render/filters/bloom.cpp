#include "engine/render/filters/bloom.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(Bloom)

void Bloom::Describe(Describer<Bloom>& d) {
    d.Field("threshold", &Bloom::threshold)
        .Field("intensity", &Bloom::intensity)
        .Field("radius", &Bloom::radius);
}

ScreenFilter Bloom::ToFilter() const {
    BloomFilter filter;
    filter.threshold = threshold;
    filter.intensity = intensity;
    filter.radius = radius;
    return filter;
}

}  // namespace engine
