/*
 * Folds an unbounded play head into the clip's own range.
 */
#include "engine/animation/animation_timing.h"

#include <algorithm>
#include <cmath>

namespace engine {

double ClipSeconds(double time, WrapMode wrap, double length) {
    if (wrap == WrapMode::Loop) {
        const double into = std::fmod(time, length);
        return into < 0.0 ? into + length : into;
    }
    if (wrap == WrapMode::PingPong) {
        // One period runs there and back: with length 2, time 3 folds to 1.
        double into = std::fmod(time, 2.0 * length);
        if (into < 0.0) into += 2.0 * length;
        return into > length ? 2.0 * length - into : into;
    }
    return std::clamp(time, 0.0, length);
}

}  // namespace engine
