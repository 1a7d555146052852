#pragma once
// The windowed platform loop: a window (or SDL's offscreen driver with
// --offscreen), SDL events into the input service (keys, mouse buttons and
// motion, with the mouse playing a touch on the on-screen rig; fingers; game
// controllers), the screen size kept in step with the window for the canvases,
// the world drawn by the render service, real frame times paced to the quality's
// target frame rate, and `--screenshot FILE [--at SECONDS]` (the frame at that
// game time is saved as a PNG, then the run ends). When the game cannot go on,
// the window shows why (error_page.h) until the player quits or a limit ends the run.
#include <string>
#include <vector>

#include "app/platform_loop.h"
#include "engine/render/window/window_loop.h"

namespace app {

// Takes --offscreen, --screenshot FILE and --at SECONDS out of `args` (values as
// the next word or after '='), leaving the rest for ParseCommandLine. Throws
// CommandLineError naming the flag.
engine::WindowLoopOptions TakeWindowFlags(std::vector<std::string>& args);

class WindowPlatform final : public PlatformLoop {
public:
    explicit WindowPlatform(engine::WindowLoopOptions options) : options_(std::move(options)) {}
    // Drives the current world; throws naming the cause when no window opens or no font is usable.
    void Run(FrameClient& client) override;

private:
    engine::WindowLoopOptions options_;
};

}  // namespace app
