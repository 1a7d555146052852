#include "engine/render/window/frame_pacer.h"

#include <thread>

namespace engine {

double SecondsToWait(double elapsed_seconds, int target_frame_rate) {
    if (target_frame_rate <= 0) return 0.0;
    const double remaining = 1.0 / target_frame_rate - elapsed_seconds;
    return remaining > 0.0 ? remaining : 0.0;
}

double FramePacer::WaitForNextFrame() {
    const double elapsed = std::chrono::duration<double>(Clock::now() - last_).count();
    if (const double wait = SecondsToWait(elapsed, target_); wait > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    const Clock::time_point now = Clock::now();
    const double delta = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return delta;
}

}  // namespace engine
