#pragma once
// Clocks of one run. Game time is scaled by `time_scale`; real time is not.
#include <cstdint>

namespace engine {

struct Time {
    float delta_time = 0.0f;           // scaled frame delta (the fixed step inside physics steps)
    float unscaled_delta_time = 0.0f;
    float smooth_delta_time = 0.0f;    // smoothed scaled delta; 0 while paused
    double time = 0.0;                 // game clock, seconds since start
    double real_time = 0.0;            // real clock, seconds since start
    double level_load_time = 0.0;      // game clock when the current scene loaded
    uint64_t frame_count = 0;
    float time_scale = 1.0f;
    float fixed_delta_time = 0.02f;
    int max_physics_steps_per_frame = 8;

    double TimeSinceLevelLoad() const { return time - level_load_time; }
};

}  // namespace engine
