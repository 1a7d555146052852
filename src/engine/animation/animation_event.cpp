#include "engine/animation/animation_event.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct Hit {
    double at;
    double pass;  // which pass through the clip: orders an end and a start that meet
    const AnimationEvent* event;
};

// Where an event sits on the unwrapped time line: `base + k * period` for every
// whole k, or only `base` when the period is 0 (clips that play once). Pass k
// of the mark is pass `k * passes_per_period + pass_offset` through the clip.
struct Mark {
    double base;
    double period;
    double pass_offset = 0.0;
};

int MarksOf(double p, WrapMode wrap, Mark (&marks)[2]) {
    switch (wrap) {
        case WrapMode::Loop:
            marks[0] = {p, 1.0, 0.0};
            return 1;
        case WrapMode::PingPong:
            // Forward through the clip on even passes, backward on odd ones.
            marks[0] = {p, 2.0, 0.0};
            if (p <= 0.0 || p >= 1.0) return 1;
            marks[1] = {2.0 - p, 2.0, 1.0};
            return 2;
        default:
            marks[0] = {p, 0.0, 0.0};
            return 1;
    }
}

// At the starting point only the events of the pass being entered count: an
// end and a start can sit at the same place.
bool InSpan(double at, double pass, const PlayedSpan& span) {
    const bool forward = span.to >= span.from;
    if (at == span.from) return span.includes_from && pass == (forward ? std::floor(at) : std::ceil(at) - 1.0);
    return forward ? (at > span.from && at <= span.to) : (at < span.from && at >= span.to);
}

}  // namespace

std::vector<AnimationEvent> ReadAnimationEvents(const DataReader& list, float clip_length) {
    std::vector<AnimationEvent> events;
    for (const DataReader& entry : list.Elements()) {
        AnimationEvent event;
        event.time = entry["time"].ClipTime(clip_length);
        event.method = entry["method"].String();
        if (event.method.empty()) entry["method"].Fail("must name a method");
        event.arg = entry["arg"].Argument();
        events.push_back(std::move(event));
    }
    return events;
}

std::vector<const AnimationEvent*> CrossedEvents(std::span<const AnimationEvent> events, float clip_length,
                                                 WrapMode wrap, const PlayedSpan& span) {
    std::vector<Hit> hits;
    const double low = std::min(span.from, span.to);
    const double high = std::max(span.from, span.to);
    for (const AnimationEvent& event : events) {
        const double p = clip_length > 0.0f ? std::clamp(double(event.time) / clip_length, 0.0, 1.0) : 0.0;
        Mark marks[2];
        const int count = MarksOf(p, wrap, marks);
        for (int m = 0; m < count; ++m) {
            const Mark& mark = marks[m];
            if (mark.period == 0.0) {
                if (InSpan(mark.base, 0.0, span)) hits.push_back({mark.base, 0.0, &event});
                continue;
            }
            const double first = std::ceil((low - mark.base) / mark.period);
            const double last = std::floor((high - mark.base) / mark.period);
            for (double k = first; k <= last; ++k) {
                const double at = mark.base + k * mark.period;
                const double pass = k * mark.period + mark.pass_offset;
                if (InSpan(at, pass, span)) hits.push_back({at, pass, &event});
            }
        }
    }
    const bool forward = span.to >= span.from;
    std::stable_sort(hits.begin(), hits.end(), [forward](const Hit& a, const Hit& b) {
        if (a.at != b.at) return forward ? a.at < b.at : a.at > b.at;
        return forward ? a.pass < b.pass : a.pass > b.pass;
    });
    std::vector<const AnimationEvent*> crossed;
    crossed.reserve(hits.size());
    for (const Hit& hit : hits) crossed.push_back(hit.event);
    return crossed;
}

void SendAnimationEvent(const AnimationEvent& event, SceneObject& target) {
    const bool has_arg = !std::holds_alternative<std::monostate>(event.arg);
    const std::span<const Arg> args = has_arg ? std::span<const Arg>(&event.arg, 1) : std::span<const Arg>();
    bool answered = false;
    for (const auto& component : target.GetComponents<Component>()) {
        const MethodInfo* method = component->Type().FindMethod(event.method);
        if (method == nullptr) continue;
        answered = true;
        World::Guard([&] { method->invoke(*component, args); });
    }
    if (!answered)
        Log::Warning("Animation event '" + event.method + "' on '" + target.Name() + "': no component has that method");
}

}  // namespace engine
