#pragma once
// Where the curves of the clips playing on an object meet: each curve is bound
// once to the transform or component field it moves, curves of different clips
// on the same target share it, and a frame's samples are blended by weight and
// written together.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip_curve.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/type_info.h"

namespace engine {

class Component;
class SceneObject;

class AnimatedPose {
public:
    // Binds a clip's curves to what they move under `root` and returns the
    // clip's slot. `owner` keeps the curves alive while bound. A curve whose
    // object or component is missing is logged as an error naming `clip_label`
    // and the curve's key, and left out.
    int Bind(std::shared_ptr<const void> owner, std::span<const ClipCurve> curves, SceneObject& root,
             std::string_view clip_label);
    void Clear();
    // True when no bound curve moves anything.
    bool IsEmpty() const { return channels_.empty(); }

    // Adds the clip's values at `seconds` into the blend, weighted.
    void Add(int slot, float seconds, float weight);
    // Writes each target's weighted mean of what was added since the last
    // apply; targets nothing was added to keep their value.
    void Apply();

private:
    struct Channel {
        Ref<Component> target;  // the transform, or the component whose field moves
        CurveTarget kind = CurveTarget::Position;
        const FieldInfo* field = nullptr;
        CurveFieldKind field_kind = CurveFieldKind::Float;
        int element = -1;
        int width = 3;
        float weight = 0.0f;
        CurveValue sum{};
        Quaternion rotation{0.0f, 0.0f, 0.0f, 0.0f};  // weighted sum, for rotations
        Json value;  // the whole field as handed to its reflection, reused every frame
    };
    struct Slot {
        std::shared_ptr<const void> owner;
        std::span<const ClipCurve> curves;
        std::vector<int> channels;  // per curve; -1 when it was left out
    };

    int ChannelFor(const ClipCurve& curve, Component& target);
    void Write(Channel& channel);

    std::vector<Channel> channels_;
    std::vector<Slot> slots_;
};

}  // namespace engine
