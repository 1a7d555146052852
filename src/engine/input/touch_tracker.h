#pragma once
// Collects touch events between frames and turns them into one phase per
// touch per frame. A touch that begins and ends between two frames is still
// seen: Began in one frame, Ended in the next.
#include <vector>

#include "engine/input/touch.h"

namespace engine {

class TouchTracker {
public:
    // Began starts (or restarts) a touch; Moved and Ended need a live one.
    // Stationary is worked out per frame and not fed. Returns false, changing
    // nothing, for a Moved or Ended of an unknown touch.
    bool Feed(int id, TouchPhase phase, Vector2 position);
    // Once per frame.
    void Sample();

    const std::vector<Touch>& Touches() const { return touches_; }
    const Touch* Find(int id) const;

private:
    struct Record {
        int id;
        Vector2 position;
        Vector2 sampled_position;
        bool began;   // not yet reported as Began
        bool ended;   // lifted, maybe not yet reported as Ended
    };

    Record* FindRecord(int id);

    std::vector<Record> records_;
    std::vector<Touch> touches_;
};

}  // namespace engine
