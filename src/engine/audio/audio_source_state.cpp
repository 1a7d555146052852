/*
 * Moves a voice's clock and decides whether it goes on.
 */
#include "engine/audio/audio_source_state.h"

#include <cmath>

namespace engine {

bool AudioVoice::Advance(double clip_seconds, bool loop) {
    const double length = clip ? clip->Length() : 0.0;
    position += clip_seconds;
    if (position < length) return true;
    if (!loop || length <= 0.0) return false;
    // Keeps the overshoot: in a 2 s loop, 2.25 becomes 0.25.
    position = std::fmod(position, length);
    return true;
}

}  // namespace engine
