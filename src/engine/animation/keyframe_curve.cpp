/*
 * Evaluates a keyed curve by finding the two keys around a time and blending their values as the
 * earlier key's tangent asks. The constructor works out the slopes once, so Sample only reads.
 * Sample needs the keys sorted by time, since it finds them by binary search.
 */
#include "engine/animation/keyframe_curve.h"

#include <algorithm>

namespace engine {

KeyframeCurve::KeyframeCurve(std::vector<CurveKey> keys, int width)
    : keys_(std::move(keys)), slopes_(keys_.size(), CurveValue{}), width_(width) {
    // The end keys keep slope 0. For keys at 0, 1 and 3 seconds with values 0, 2 and 6, the middle
    // slope is 6 / 3 = 2.
    for (size_t i = 1; i + 1 < keys_.size(); ++i) {
        const float span = keys_[i + 1].time - keys_[i - 1].time;
        for (int c = 0; c < width_; ++c)
            slopes_[i][c] = span > 0.0f ? (keys_[i + 1].value[c] - keys_[i - 1].value[c]) / span : 0.0f;
    }
}

CurveValue KeyframeCurve::Sample(float time) const {
    if (keys_.empty()) return {};
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    const auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float t, const CurveKey& key) { return t < key.time; });
    // The key after this one is later than time, so span is above zero even when keys share a
    // time.
    const size_t i = static_cast<size_t>(after - keys_.begin()) - 1;
    const CurveKey& from = keys_[i];
    const CurveKey& to = keys_[i + 1];
    if (from.tangent == CurveTangent::Constant) return from.value;

    const float span = to.time - from.time;
    const float s = (time - from.time) / span;
    CurveValue value{};
    if (from.tangent == CurveTangent::Linear) {
        for (int c = 0; c < width_; ++c) value[c] = from.value[c] + (to.value[c] - from.value[c]) * s;
        return value;
    }
    // Cubic Hermite between the two keys.
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Slopes are per second while s runs from 0 to 1, hence the factor span.
    for (int c = 0; c < width_; ++c)
        value[c] = h00 * from.value[c] + h10 * span * slopes_[i][c] + h01 * to.value[c] +
                   h11 * span * slopes_[i + 1][c];
    return value;
}

}  // namespace engine
