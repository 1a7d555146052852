/*
 * Buffers raw touch events in records_ and publishes one snapshot per frame in touches_. Feed only
 * updates the records; Sample turns them into phases and movement since the previous Sample, and
 * Find reads the published list. Because Sample also consults the old snapshot before replacing
 * it, the two lists depend on each other across frames.
 */
#include "engine/input/touch_tracker.h"

#include <algorithm>

namespace engine {

TouchTracker::Record* TouchTracker::FindRecord(int id) {
    for (auto& record : records_)
        if (record.id == id) return &record;
    return nullptr;
}

const Touch* TouchTracker::Find(int id) const {
    for (const auto& touch : touches_)
        if (touch.id == id) return &touch;
    return nullptr;
}

bool TouchTracker::Feed(int id, TouchPhase phase, Vector2 position) {
    Record* record = FindRecord(id);
    if (phase == TouchPhase::Began) {
        if (record == nullptr) {
            records_.push_back({id, position, position, true, false});
        } else {
            *record = {id, position, position, true, false};
        }
        return true;
    }
    // After Ended a record takes no more events until a new Began restarts it.
    if (record == nullptr || record->ended) return false;
    if (phase == TouchPhase::Stationary) return true;
    record->position = position;
    record->ended = phase == TouchPhase::Ended;
    return true;
}

void TouchTracker::Sample() {
    // Touches reported as Ended last frame are gone now.
    std::erase_if(records_, [this](const Record& record) {
        // Find searches last frame's touches_, so this must run before the clear below. A tap
        // within one frame was published as Began, so its record stays for one more Sample to
        // report Ended.
        const Touch* last = Find(record.id);
        return record.ended && !record.began && last != nullptr && last->phase == TouchPhase::Ended;
    });
    touches_.clear();
    for (auto& record : records_) {
        Touch touch{record.id, TouchPhase::Stationary, record.position, record.position - record.sampled_position};
        // Began goes first, leaving ended set for the next Sample.
        if (record.began) {
            touch.phase = TouchPhase::Began;
            touch.delta_position = Vector2(0.0f);
            record.began = false;
        } else if (record.ended) {
            touch.phase = TouchPhase::Ended;
        } else if (touch.delta_position != Vector2(0.0f)) {
            touch.phase = TouchPhase::Moved;
        }
        // Makes the next delta start here: sampled at x 10, then fed 14, gives 4.
        record.sampled_position = record.position;
        touches_.push_back(touch);
    }
}

}  // namespace engine
