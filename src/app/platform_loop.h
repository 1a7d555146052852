#pragma once
// How frames are driven. The headless loop steps with a fixed delta as fast as
// it can; the windowed loop (window_platform.h) draws and takes real frame times.
#include <string>

namespace app {

// What a loop drives: one frame of the game per call.
class FrameClient {
public:
    virtual ~FrameClient() = default;
    // Runs one frame of `delta_seconds`; false when the run is over.
    virtual bool Frame(float delta_seconds) = 0;
    // The loop ended the run because it did what it was asked (the screenshot is saved).
    virtual void Done(std::string reason) = 0;
    // Why the game cannot go on; empty while it can.
    virtual const std::string& Failure() const = 0;
    // A frame that runs no game while a window shows the failure: it counts towards
    // the run's limits; false when they, or a stop request, end the run.
    virtual bool IdleFrame(float delta_seconds) = 0;
};

class PlatformLoop {
public:
    virtual ~PlatformLoop() = default;
    // Returns when the client says the run is over (or the window closes).
    virtual void Run(FrameClient& client) = 0;
};

// Never sleeps: game time advances by `delta_seconds` a frame whatever the wall clock does.
class HeadlessLoop final : public PlatformLoop {
public:
    explicit HeadlessLoop(float delta_seconds) : delta_seconds_(delta_seconds) {}
    void Run(FrameClient& client) override;

private:
    float delta_seconds_;
};

}  // namespace app
