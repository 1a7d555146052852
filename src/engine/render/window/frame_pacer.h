#pragma once
// Holds frames to a target rate when vsync does not (or is off).
#include <chrono>

namespace engine {

// Seconds still to wait after a frame that took `elapsed_seconds`; a target of 0 or
// less means unlimited.
double SecondsToWait(double elapsed_seconds, int target_frame_rate);

// What the pacer reads and sleeps on; tests hand it a fake one.
class PacerClock {
public:
    virtual ~PacerClock() = default;
    virtual double NowSeconds() = 0;
    virtual void SleepFor(double seconds) = 0;
};

// The steady clock and a real sleep.
PacerClock& SystemPacerClock();

class FramePacer {
public:
    explicit FramePacer(PacerClock& clock = SystemPacerClock());

    void SetTargetFrameRate(int frames_per_second) { target_ = frames_per_second; }
    int TargetFrameRate() const { return target_; }
    // Sleeps until the next frame's deadline; returns the seconds since the previous call.
    // Deadlines lie on a fixed grid, so oversleeping shortens the next wait and a late
    // frame is followed by the next deadline still ahead, not by a whole period.
    double WaitForNextFrame();

private:
    PacerClock& clock_;
    int target_ = 60;
    double deadline_;  // the deadline the previous frame was paced to
    double last_;
};

}  // namespace engine
