/*
 * Reads the window's command-line flags and runs the game inside a window loop. TakeWindowFlags
 * removes its own flags from the arguments and fills the loop options. Run opens the window,
 * checks the font, then steps the client once per loop frame while events go to the input bridge.
 * Once the client fails, failure_shown switches both the event hook and the frame callback over to
 * the error page.
 */
#include "app/window_platform.h"

#include <stdexcept>

#include <cmath>
#include <optional>

#include "app/command_line.h"
#include "app/error_page.h"
#include "engine/input/input_service.h"
#include "engine/input/sdl_input_bridge.h"
#include "engine/render/render_error.h"
#include "engine/render/render_service.h"
#include "engine/render/ui2d/font.h"
#include "engine/render/window/screen.h"

namespace app {
namespace {

// The value of `flag` at args[index] (after '=' or as the next word); erases what it used.
std::string TakeValue(std::vector<std::string>& args, size_t index, const std::string& flag) {
    const std::string word = args[index];
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(index));
    // A longer word has the form flag=value, since IsFlag matched it: --at=2.5 yields "2.5". The
    // extra 1 skips the equals sign.
    if (word.size() > flag.size()) return word.substr(flag.size() + 1);
    // The flag itself is already erased, so index now points at the word after it, if there is
    // one.
    if (index >= args.size()) throw CommandLineError(flag + ": needs a value");
    std::string value = args[index];
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(index));
    return value;
}

bool IsFlag(const std::string& word, const std::string& flag) {
    // Requiring the equals sign keeps a longer flag that merely starts the same from matching.
    return word == flag || word.starts_with(flag + "=");
}

double ParseSeconds(const std::string& text) {
    size_t used = 0;
    double seconds = 0.0;
    try {
        seconds = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The length check refuses trailing text: "2.5s" uses 3 of 4 characters. Empty text needs its
    // own test because there used and size are both 0. Infinity and NaN parse, so they are refused
    // here.
    if (used != text.size() || text.empty() || !std::isfinite(seconds) || seconds < 0.0)
        throw CommandLineError("--at: '" + text + "' is not a number of seconds");
    return seconds;
}

}  // namespace

engine::WindowLoopOptions TakeWindowFlags(std::vector<std::string>& args) {
    engine::WindowLoopOptions options;
    bool has_at = false;
    // The index moves on only past words that are kept; erasing a flag already brings the next
    // word to position i.
    for (size_t i = 0; i < args.size();) {
        if (args[i] == "--offscreen") {
            options.offscreen = true;
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (IsFlag(args[i], "--screenshot")) {
            options.screenshot_path = TakeValue(args, i, "--screenshot");
            if (options.screenshot_path->empty()) throw CommandLineError("--screenshot: needs a file name");
        } else if (IsFlag(args[i], "--at")) {
            options.screenshot_at = ParseSeconds(TakeValue(args, i, "--at"));
            has_at = true;
        } else {
            ++i;
        }
    }
    // Checked after the loop so that the two flags may come in either order.
    if (has_at && !options.screenshot_path) throw CommandLineError("--at: only goes with --screenshot");
    return options;
}

void WindowPlatform::Run(FrameClient& client) {
    engine::World& world = engine::World::Current();
    std::optional<engine::WindowLoop> loop;
    try {
        loop.emplace(world, options_);
    } catch (const engine::RenderError& error) {
        throw std::runtime_error(std::string("cannot open the window: ") + error.what());
    }
    // Every page draws text: without a usable font say so now, not on each frame.
    try {
        engine::Font::LoadDefault();
    } catch (const engine::RenderError& error) {
        throw std::runtime_error(std::string("no usable font: ") + error.what());
    }
    engine::RenderService& renderer = loop->Service();
    engine::InputService* input = world.GetService<engine::InputService>();
    std::optional<engine::SdlInputBridge> bridge;
    // The bridge exists exactly when there is an input service, which is why the failure branch
    // below tests input before using it.
    if (input != nullptr) bridge.emplace(*input);
    bool failure_shown = false, page_left = false;
    loop->SetEventHook([&](const SDL_Event& event) {
        if (failure_shown) {
            // Stays true once set, so later events cannot cancel leaving the page.
            page_left = page_left || LeavesErrorPage(event);
        } else if (bridge) {
            bridge->Handle(event);
        }
    });
    loop->Run([&](float delta_seconds) {
        if (failure_shown) {
            // The game is not stepped any more; only the page is drawn.
            renderer.Layer2D() = ErrorPageLayer(client.Failure(), engine::Screen::Area());
            renderer.OnRender();
            return !page_left && client.IdleFrame(delta_seconds);
        }
        if (bridge) bridge->ApplyCursor();
        if (client.Frame(delta_seconds)) return true;
        // A false Frame without a failure text is an ordinary end of the run; with one, the loop
        // goes on to show the error page.
        if (client.Failure().empty()) return false;
        if (input != nullptr) {
            // Frees the cursor here because ApplyCursor is no longer reached on later frames, and
            // the player needs the pointer on the error page.
            input->SetCursorLocked(false);
            input->SetCursorVisible(true);
            bridge->ApplyCursor();
        }
        failure_shown = true;
        return true;
    });
    if (loop->ScreenshotSaved()) client.Done("the screenshot was saved");
}

}  // namespace app
