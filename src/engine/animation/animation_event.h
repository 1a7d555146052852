#pragma once
// Animation events: a clip calls a named method, with an optional constant
// argument, on the components of the animated object when its play head
// passes the event's time.
#include <span>
#include <string>
#include <vector>

#include "engine/animation/animation_data.h"
#include "engine/animation/animation_timing.h"
#include "engine/core/type_info.h"

namespace engine {

struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string method;
    Arg arg;
};

// Reads `[{"time", "method", "arg"}]`; times must lie within the clip.
std::vector<AnimationEvent> ReadAnimationEvents(const DataReader& list, float clip_length);

// The stretch a clip played in one update, in unwrapped normalised time: the
// whole part counts passes through the clip, and it decreases when playing
// backwards. `includes_from` is set on the first update after the clip starts,
// so an event at the start fires once.
struct PlayedSpan {
    double from = 0.0;
    double to = 0.0;
    bool includes_from = false;
};

// The events the play head crossed, in the order it crossed them; each event
// at most once per pass through the clip.
std::vector<const AnimationEvent*> CrossedEvents(std::span<const AnimationEvent> events, float clip_length,
                                                 WrapMode wrap, const PlayedSpan& span);

// Calls the event's method on every component of `target` that has it; warns
// when none has.
void SendAnimationEvent(const AnimationEvent& event, SceneObject& target);

}  // namespace engine
