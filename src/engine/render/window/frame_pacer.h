#pragma once
// Holds frames to a target rate when vsync does not (or is off).
#include <chrono>

namespace engine {

// Seconds still to wait after a frame that took `elapsed_seconds`; a target of 0 or
// less means unlimited.
double SecondsToWait(double elapsed_seconds, int target_frame_rate);

class FramePacer {
public:
    void SetTargetFrameRate(int frames_per_second) { target_ = frames_per_second; }
    int TargetFrameRate() const { return target_; }
    // Sleeps out the rest of the frame; returns the seconds since the previous call.
    double WaitForNextFrame();

private:
    using Clock = std::chrono::steady_clock;
    int target_ = 60;
    Clock::time_point last_ = Clock::now();
};

}  // namespace engine
