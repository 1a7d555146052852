/*
 * Keeps one size for the whole program, handed out by value; before Set it is 1280 by 720.
 */
#include "game_flow/display_resolution.h"

namespace kestro {
namespace {
DisplayResolution current_resolution;
}

DisplayResolution DisplayResolution::Current() { return current_resolution; }

void DisplayResolution::Set(float width_pixels, float height_pixels) {
    current_resolution = DisplayResolution{width_pixels, height_pixels};
}

}  // namespace kestro
