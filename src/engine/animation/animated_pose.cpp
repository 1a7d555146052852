/*
 * Blends the curves of several clips into one value per target and writes the results to the
 * scene. Bind resolves a clip's curves to shared channels and returns a slot number. In a frame,
 * Add is called for each playing clip with that slot, and Apply then averages, writes and resets
 * the channels. Slot numbers are positions in slots_, so Clear makes the earlier ones invalid and
 * the clips must be bound again.
 */
#include "engine/animation/animated_pose.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// Animated fields hold plain values only.
class PlainValues final : public ReferenceCodec {
public:
    // Reading and writing a field through its reflection takes a codec, and this one turns a
    // reference inside an animated field into an error.
    Json WriteReference(const Entity*) const override { throw FieldError("an animated field holds no references"); }
    Entity* ReadReference(const Json&) const override { throw FieldError("an animated field holds no references"); }
};

const PlainValues kPlainValues;

// IsA also accepts derived types, and the first match in component order is taken.
Component* FindComponent(SceneObject& object, const TypeInfo& type) {
    for (const auto& component : object.Components())
        if (component->Type().IsA(type)) return component.get();
    return nullptr;
}

}  // namespace

int AnimatedPose::Bind(std::shared_ptr<const void> owner, std::span<const ClipCurve> curves, SceneObject& root,
                       std::string_view clip_label) {
    Slot slot;
    slot.owner = std::move(owner);
    slot.curves = curves;
    for (const ClipCurve& curve : curves) {
        auto fail = [&](const std::string& problem) {
            Log::Error(std::string(clip_label) + ": " + curve.data_path + problem);
            // The -1 keeps channels in step with curves, since Add reads both with the same index.
            slot.channels.push_back(-1);
        };
        // An empty path means the root itself.
        Transform* transform = curve.path.empty() ? &root.GetTransform() : root.GetTransform().Find(curve.path).Get();
        if (transform == nullptr) {
            fail(".path: no object '" + curve.path + "' under '" + root.Name() + "'");
            continue;
        }
        // Position, rotation and scale curves act on the transform; only field curves need a
        // component looked up.
        Component* target = transform;
        if (curve.target == CurveTarget::Field) target = FindComponent(transform->Object(), *curve.component);
        if (target == nullptr) {
            fail(".component: '" + transform->Object().Name() + "' has no " + curve.component->name);
            continue;
        }
        slot.channels.push_back(ChannelFor(curve, *target));
    }
    slots_.push_back(std::move(slot));
    return static_cast<int>(slots_.size()) - 1;
}

// Two clips that move the same thing must land in one channel, or the later write would replace
// the earlier instead of blending with it. The element is part of the key, so elements 0 and 1 of
// one field get separate channels.
int AnimatedPose::ChannelFor(const ClipCurve& curve, Component& target) {
    for (size_t i = 0; i < channels_.size(); ++i) {
        const Channel& channel = channels_[i];
        if (channel.target.Get() == &target && channel.kind == curve.target && channel.field == curve.field &&
            channel.element == curve.element)
            return static_cast<int>(i);
    }
    Channel channel;
    channel.target = Ref<Component>(&target);
    channel.kind = curve.target;
    channel.field = curve.field;
    channel.field_kind = curve.field_kind;
    channel.element = curve.element;
    channel.width = curve.curve.Width();
    // A field of several floats driven as a whole gets its array sized once here, and Write then
    // only replaces the numbers. For other channels the value is no array and the loop below does
    // nothing.
    if (channel.kind == CurveTarget::Field && channel.element < 0 && channel.field_kind == CurveFieldKind::Floats)
        channel.value = Json::array();
    for (int c = 0; channel.value.is_array() && c < channel.width; ++c) channel.value.push_back(0.0f);
    channels_.push_back(std::move(channel));
    return static_cast<int>(channels_.size()) - 1;
}

void AnimatedPose::Clear() {
    channels_.clear();
    slots_.clear();
}

void AnimatedPose::Add(int slot_index, float seconds, float weight) {
    // Written as a negation so that a NaN weight is turned away along with zero and negative ones.
    if (!(weight > 0.0f)) return;
    const Slot& slot = slots_[static_cast<size_t>(slot_index)];
    for (size_t i = 0; i < slot.curves.size(); ++i) {
        if (slot.channels[i] < 0) continue;
        Channel& channel = channels_[static_cast<size_t>(slot.channels[i])];
        const CurveValue value = slot.curves[i].curve.Sample(seconds);
        channel.weight += weight;
        if (channel.kind == CurveTarget::Rotation) {
            // Angles are turned into quaternions before blending, because averaging 350 and 10
            // degrees as numbers would give 180 instead of 0.
            Quaternion turn = Euler(Vector3(value[0], value[1], value[2]));
            // The shorter way round, so opposite-signed halves do not cancel.
            if (glm::dot(turn, channel.rotation) < 0.0f) turn = -turn;
            channel.rotation += turn * weight;
            continue;
        }
        for (int c = 0; c < channel.width; ++c) channel.sum[c] += value[c] * weight;
    }
}

void AnimatedPose::Apply() {
    for (Channel& channel : channels_) {
        if (channel.weight > 0.0f) {
            // Values 2 at weight 0.25 and 6 at weight 0.75 sum to 5 and stay 5. A single clip at
            // weight 0.5 with value 4 sums to 2 and is divided back to 4, so a low weight alone
            // does not pull a target towards zero.
            for (int c = 0; c < channel.width; ++c) channel.sum[c] /= channel.weight;
            Write(channel);
        }
        // Reset even when nothing was written, so each frame's blend starts from zero.
        channel.weight = 0.0f;
        channel.sum = {};
        channel.rotation = Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
    }
}

void AnimatedPose::Write(Channel& channel) {
    Component* target = channel.target.Get();
    if (target == nullptr) return;  // destroyed since it was bound
    const CurveValue& mean = channel.sum;
    switch (channel.kind) {
        case CurveTarget::Position:
            static_cast<Transform*>(target)->SetLocalPosition(Vector3(mean[0], mean[1], mean[2]));
            return;
        case CurveTarget::Rotation:
            static_cast<Transform*>(target)->SetLocalRotation(channel.rotation);
            return;
        case CurveTarget::Scale:
            static_cast<Transform*>(target)->SetLocalScale(Vector3(mean[0], mean[1], mean[2]));
            return;
        case CurveTarget::Field:
            break;
    }
    // The whole field is read, one element replaced and the whole written back. Reading it fresh
    // lets channels on other elements of the same field keep what they have just written.
    if (channel.element >= 0) {
        Json whole = channel.field->write(target, kPlainValues);
        whole[static_cast<size_t>(channel.element)] = mean[0];
        channel.field->read(target, whole, kPlainValues);
        return;
    }
    switch (channel.field_kind) {
        case CurveFieldKind::Float: channel.value = mean[0]; break;
        // Rounds to the nearest whole number with halves away from zero: 2.5 becomes 3 and -2.5
        // becomes -3.
        case CurveFieldKind::Int: channel.value = static_cast<int>(std::lround(mean[0])); break;
        // A blended switch follows the heavier side: true at weight 0.7 against false at 0.3 gives
        // 0.7, which is true.
        case CurveFieldKind::Bool: channel.value = mean[0] >= 0.5f; break;
        case CurveFieldKind::Floats:
            for (int c = 0; c < channel.width; ++c) channel.value[static_cast<size_t>(c)] = mean[c];
            break;
    }
    channel.field->read(target, channel.value, kPlainValues);
}

}  // namespace engine
