#pragma once
// The page a windowed run shows when the game cannot go on (a scene or asset
// that will not load): the reason in plain words on a dark screen, and how to
// quit, so that the player is not left in front of a frozen picture.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/ui2d/ui.h"

union SDL_Event;

namespace app {

// `text` broken at spaces into lines of at most `width` bytes (longer words are
// cut, never inside a UTF-8 letter); at most `max_lines`, the last ending in "..."
// when some text did not fit.
std::vector<std::string> WrapText(const std::string& text, size_t width, size_t max_lines);

// The page for `reason` on a screen of this area.
engine::UiLayer ErrorPageLayer(const std::string& reason, const engine::ScreenRect& screen);

// A key, a click, a tap or a controller button: the player leaves the page.
bool LeavesErrorPage(const SDL_Event& event);

}  // namespace app
