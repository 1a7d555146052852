#pragma once
// Forwards SDL events to the input service: keys, mouse, text, fingers and
// game controllers (opened as they are plugged in). Only the app's window loop
// uses it, and only this file's source includes SDL. Built when SDL2 is found.
#include <cstdint>
#include <map>
#include <vector>

union SDL_Event;

namespace engine {

class InputService;

class SdlInputBridge {
public:
    explicit SdlInputBridge(InputService& input);
    ~SdlInputBridge();
    SdlInputBridge(const SdlInputBridge&) = delete;
    SdlInputBridge& operator=(const SdlInputBridge&) = delete;

    // True when the event was input. Window coordinates are flipped to a
    // bottom-left origin using the service's screen size (set it to the window size).
    bool Handle(const SDL_Event& event);
    // Applies the service's cursor lock and visibility; call once per frame.
    void ApplyCursor();

private:
    int TouchIdFor(std::int64_t finger, bool begin);

    InputService& input_;
    std::map<std::int64_t, int> touch_ids_;  // SDL finger -> our touch id (the mouse keeps 0)
    std::vector<void*> controllers_;
};

}  // namespace engine
