#pragma once
// A keyframed curve of up to four numbers (a float, a vector, a colour or
// Euler angles), sampled at any time within or around its keys.
#include <array>
#include <vector>

namespace engine {

// How the curve leaves a key toward the next one.
enum class CurveTangent {
    Constant,  // holds the key's value until the next key
    Linear,    // a straight line to the next key
    Smooth,    // eases through the key: the slope between its neighbours, flat at the first and last key
};

using CurveValue = std::array<float, 4>;

struct CurveKey {
    float time = 0.0f;  // seconds into the clip
    CurveValue value{};  // the first `width` numbers count
    CurveTangent tangent = CurveTangent::Smooth;
};

class KeyframeCurve {
public:
    static constexpr int kMaxWidth = 4;

    KeyframeCurve() = default;
    // Keys in increasing time; at least one. Width: numbers per value, 1..4.
    KeyframeCurve(std::vector<CurveKey> keys, int width);

    int Width() const { return width_; }
    const std::vector<CurveKey>& Keys() const { return keys_; }

    // Before the first key: its value; after the last: the last key's value.
    CurveValue Sample(float time) const;

private:
    std::vector<CurveKey> keys_;
    std::vector<CurveValue> slopes_;  // per key, for smooth tangents
    int width_ = 1;
};

}  // namespace engine
