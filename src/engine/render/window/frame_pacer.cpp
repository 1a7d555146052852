/*
 * Paces frames by sleeping up to deadlines one period apart and reports the real time between
 * calls. The clock is passed in and read through an interface, so the waiting logic does not
 * depend on real time.
 */
#include "engine/render/window/frame_pacer.h"

#include <cmath>
#include <thread>

namespace engine {
namespace {

class SteadyPacerClock final : public PacerClock {
public:
    double NowSeconds() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void SleepFor(double seconds) override { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
};

}  // namespace

double SecondsToWait(double elapsed_seconds, int target_frame_rate) {
    if (target_frame_rate <= 0) return 0.0;
    const double remaining = 1.0 / target_frame_rate - elapsed_seconds;
    return remaining > 0.0 ? remaining : 0.0;
}

PacerClock& SystemPacerClock() {
    static SteadyPacerClock clock;
    return clock;
}

FramePacer::FramePacer(PacerClock& clock) : clock_(clock), deadline_(clock.NowSeconds()), last_(deadline_) {}

double FramePacer::WaitForNextFrame() {
    if (target_ > 0) {
        const double period = 1.0 / target_;
        const double before = clock_.NowSeconds();
        if (const double wait = SecondsToWait(before - deadline_, target_); wait > 0.0) {
            clock_.SleepFor(wait);
            deadline_ += period;
        } else {
            // Late: skip the deadlines already missed and keep to the grid.
            deadline_ += std::floor((before - deadline_) / period) * period;
        }
    }
    const double now = clock_.NowSeconds();
    // Keeps the deadline current while unlimited, so setting a target later starts from now and
    // not from an old grid.
    if (target_ <= 0) deadline_ = now;
    const double delta = now - last_;
    last_ = now;
    return delta;
}

}  // namespace engine
