/*
 * Keeps one process-wide record of the screen, in which a requested resolution waits to be taken;
 * asking changes the full-screen flag at once but leaves the size alone.
 */
#include "engine/render/window/screen.h"

#include <algorithm>
#include <utility>

namespace engine {

Screen::Data& Screen::State() {
    static Data data;
    return data;
}

void Screen::SetSize(int width, int height) { State().size = {std::max(1, width), std::max(1, height)}; }

void Screen::SetResolution(int width, int height, bool full_screen) {
    // A newer request replaces one not yet taken.
    State().request = ResolutionRequest{std::max(1, width), std::max(1, height), full_screen};
    State().full_screen = full_screen;
}

std::optional<ResolutionRequest> Screen::TakeResolutionRequest() { return std::exchange(State().request, std::nullopt); }

std::string Screen::CurrentResolutionText() {
    return std::to_string(Width()) + " x " + std::to_string(Height());
}

void Screen::Reset() { State() = Data{}; }

}  // namespace engine
