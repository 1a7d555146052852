#pragma once
// One key or button: fed by events between frames, sampled once per frame. A
// press and release between two frames still reads as down for one frame.
namespace engine {

struct DigitalInput {
    bool down = false;      // as last fed
    bool latched = false;   // went down since the last sample
    bool held = false;      // this frame
    bool previous = false;  // the frame before

    void Feed(bool is_down) {
        down = is_down;
        if (is_down) latched = true;
    }
    void Sample() {
        previous = held;
        held = down || latched;
        latched = false;
    }
    bool Pressed() const { return held && !previous; }
    bool Released() const { return !held && previous; }
};

}  // namespace engine
