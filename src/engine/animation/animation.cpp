/*
 * Plays named clips on an object, moving a play head for each and blending their curves through
 * one AnimatedPose. Play, CrossFade and Stop only change the states; Update then advances the
 * playing ones, sends their events, adds their samples and applies the pose once. Event handlers
 * may call back into this component in the middle of an update, so revision_ counts the changes
 * and lets a running step notice them. pose_bound_ is cleared whenever the clips or the object
 * tree may have changed, and the next Update binds again.
 */
#include "engine/animation/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_service.h"
#include "engine/core/describer.h"
#include "engine/core/scene_data_report.h"
#include "engine/core/world.h"

namespace engine {

KESTRO_REGISTER(Animation)

void Animation::Describe(Describer<Animation>& d) {
    // Play and Stop are overloaded, so the casts choose which form is exposed: Play by name, and
    // the Stop that halts everything.
    d.Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("play_automatically", &Animation::play_automatically)
        .Field("wrap_mode", &Animation::wrap_mode)
        .Field("update_mode", &Animation::update_mode)
        .Method("Play", static_cast<bool (Animation::*)(const std::string&)>(&Animation::Play))
        .Method("CrossFade", &Animation::CrossFade)
        .Method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
}

// The states are made on first use, even from const calls, so the component can be asked about its
// clips before it is enabled. Once built, the list changes only through AddClip and RemoveClip;
// later edits to the clips field are not picked up.
Animation::StateList& Animation::Built() const {
    if (built_) return states_;
    built_ = true;
    auto add = [&](const AssetRef<AnimationClip>& added) {
        if (added == nullptr) return;
        // The first clip of a name wins, and the default clip is added first, so listing it again
        // in clips makes no second state.
        const bool known = std::any_of(states_.begin(), states_.end(),
                                       [&](const auto& state) { return state->Name() == added->Name(); });
        if (!known) states_.push_back(std::make_shared<AnimationState>(added->Name(), added));
    };
    add(clip);
    for (const auto& listed : clips) add(listed);
    return states_;
}

const AnimationState* Animation::State(const std::string& name) const {
    for (const auto& state : Built())
        if (state->Name() == name) return state.get();
    return nullptr;
}

AnimationState* Animation::State(const std::string& name) {
    return const_cast<AnimationState*>(static_cast<const Animation*>(this)->State(name));
}

// For calls that need the clip to exist: a wrong name is reported along with the call that used
// it, while State stays silent.
AnimationState* Animation::Find(const std::string& name, const char* call) {
    AnimationState* state = State(name);
    if (state == nullptr) ReportSceneData(*this, std::string(call) + ": no clip '" + name + "'");
    return state;
}

std::vector<AnimationState*> Animation::States() {
    std::vector<AnimationState*> list;
    for (const auto& state : Built()) list.push_back(state.get());
    return list;
}

bool Animation::HasClip(const std::string& name) const { return State(name) != nullptr; }
int Animation::ClipCount() const { return static_cast<int>(Built().size()); }

bool Animation::IsPlaying() const {
    return std::any_of(Built().begin(), Built().end(), [](const auto& state) { return state->playing_; });
}

bool Animation::IsPlaying(const std::string& name) const {
    const AnimationState* state = State(name);
    return state != nullptr && state->playing_;
}

void Animation::AddClip(AssetRef<AnimationClip> added, const std::string& name) {
    // Advance divides by the length, so zero, negative and NaN lengths are refused here.
    if (added == nullptr || !(added->length > 0.0f)) {
        ReportSceneData(*this,
                        "AddClip '" + name + (added == nullptr ? "': no clip" : "': the clip's length must be above 0"),
                        LogLevel::Error);
        return;
    }
    // An existing state of that name is replaced, which also ends its playback. RemoveClip raises
    // revision_ for both.
    RemoveClip(name);
    states_.push_back(std::make_shared<AnimationState>(name, std::move(added)));
    pose_bound_ = false;
}

void Animation::RemoveClip(const std::string& name) {
    std::erase_if(Built(), [&](const auto& state) { return state->Name() == name; });
    ++revision_;
    pose_bound_ = false;
}

// The state's own mode comes first, then the component's, and Once if both are Default.
WrapMode Animation::EffectiveWrap(const AnimationState& state) const {
    const WrapMode wrap = state.wrap_mode == WrapMode::Default ? wrap_mode : state.wrap_mode;
    return wrap == WrapMode::Default ? WrapMode::Once : wrap;
}

void Animation::Start(AnimationState& state) {
    // A clip already playing keeps its place, so calling Play on it every frame does not restart
    // it.
    if (state.playing_) return;
    state.playing_ = true;
    state.fresh_ = true;
    // Played backwards from zero it would end at once, so it begins at its end.
    if (state.speed < 0.0f && state.time_ <= 0.0) state.time_ = state.Length();
}

void Animation::Halt(AnimationState& state) {
    state.playing_ = false;
    state.fresh_ = false;
    state.time_ = 0.0;
    state.weight_ = 0.0f;
    state.fade_rate_ = 0.0f;
}

bool Animation::Play() {
    if (clip == nullptr) {
        ReportSceneData(*this, "Play: no default clip");
        return false;
    }
    // The default clip may have been set after the clips were listed.
    if (State(clip->Name()) == nullptr) AddClip(clip, clip->Name());
    return Play(clip->Name());
}

bool Animation::Play(const std::string& name) {
    AnimationState* state = Find(name, "Play");
    if (state == nullptr) return false;
    // The others stop at once and lose their time and weight; CrossFade is the call that lets them
    // run out.
    for (const auto& other : Built())
        if (other.get() != state) Halt(*other);
    Start(*state);
    state->weight_ = state->fade_target_ = 1.0f;
    state->fade_rate_ = 0.0f;
    ++revision_;
    return true;
}

bool Animation::CrossFade(const std::string& name, float fade_seconds) {
    // A fade of zero, less or NaN seconds has no usable rate, so it becomes a plain switch.
    if (!(fade_seconds > 0.0f)) return Play(name);
    AnimationState* state = Find(name, "CrossFade");
    if (state == nullptr) return false;
    for (const auto& other : Built()) {
        if (other.get() == state || !other->playing_) continue;
        // The rate is weight per second: a 0.25 s fade gives 4, so a step of 0.05 s moves a weight
        // by 0.2 and a full fade takes five steps. A clip caught at weight 0.4 is gone sooner,
        // after two.
        other->fade_target_ = 0.0f;
        other->fade_rate_ = 1.0f / fade_seconds;
    }
    Start(*state);
    state->fade_target_ = 1.0f;
    state->fade_rate_ = 1.0f / fade_seconds;
    ++revision_;
    return true;
}

void Animation::Stop() {
    for (const auto& state : Built()) Halt(*state);
    ++revision_;
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* state = Find(name, "Stop")) Halt(*state);
    ++revision_;
}

void Animation::Advance(AnimationState& state, float delta) {
    const WrapMode wrap = EffectiveWrap(state);
    const double length = state.Length();
    const double from = state.time_;
    double to = from + double(delta) * state.speed;
    // Only Once ends by itself. Clamp holds its last pose and goes on playing, and the other modes
    // let the time run past the length.
    const bool reached_end = wrap == WrapMode::Once && (state.speed >= 0.0f ? to >= length : to <= 0.0);
    if (wrap == WrapMode::Once || wrap == WrapMode::Clamp) to = std::clamp(to, 0.0, length);
    state.time_ = to;

    // Events are looked up in fractions of the length: a 2 s Once clip going from 1.9 s by 0.2 s
    // is clamped to 2.0 and covers 0.95 to 1.0.
    const PlayedSpan span{from / length, to / length, state.fresh_};
    state.fresh_ = false;
    const unsigned revision = revision_;
    const AssetRef<AnimationClip> played = state.clip_;  // alive through event calls
    for (const AnimationEvent* event : CrossedEvents(played->events, played->length, wrap, span)) {
        SendAnimationEvent(*event, Object());
        // The rest of the step is dropped, because fading or halting now could undo what the
        // handler has just set.
        if (revision_ != revision) return;  // a handler took over the play heads
    }

    if (state.fade_rate_ > 0.0f) {
        const float step = state.fade_rate_ * std::fabs(delta);
        state.weight_ = state.weight_ < state.fade_target_ ? std::min(state.fade_target_, state.weight_ + step)
                                                           : std::max(state.fade_target_, state.weight_ - step);
        // Exact comparison works, since min and max return the target itself once it is reached.
        if (state.weight_ == state.fade_target_) state.fade_rate_ = 0.0f;
    }
    // Sampled before a clip that ended rewinds, so it leaves its end pose.
    if (state.pose_slot_ >= 0) pose_.Add(state.pose_slot_, float(ClipSeconds(to, wrap, length)), state.weight_);
    // A clip that is fading in can also have weight 0, so the target is tested too.
    if (reached_end || (state.fade_target_ == 0.0f && state.weight_ == 0.0f)) Halt(state);
}

void Animation::Update(float delta) {
    if (!pose_bound_) BindPose();
    // The copy shares ownership, so a state removed by a handler stays valid until the loop ends.
    // playing_ is read at each turn, so a clip stopped by an earlier handler is skipped.
    const StateList playing = Built();  // handlers may add or remove clips
    for (const auto& state : playing)
        if (state->playing_) Advance(*state, delta);
    // Applied once after all clips have added their share, or they would overwrite rather than
    // blend.
    pose_.Apply();
}

void Animation::BindPose() {
    pose_.Clear();
    for (const auto& state : Built()) {
        const AssetRef<AnimationClip>& played = state->clip_;
        // A clip without curves gets slot -1: it still keeps time and sends events but adds
        // nothing to the pose.
        state->pose_slot_ = played->curves.empty() ? -1
                                                   : pose_.Bind(played, played->curves, Object(),
                                                                "Animation on '" + Object().Name() + "': clip '" +
                                                                    state->Name() + "'");
    }
    pose_bound_ = true;
}

void Animation::OnEnable() {
    service_ = &AnimationService::Of(Object().GetWorld());
    service_->Add(*this);
    pose_bound_ = false;  // the tree may have changed while disabled
    // A clip already started by other code is left alone, since Play would halt it.
    if (play_automatically && clip != nullptr && !IsPlaying()) Play();
}

void Animation::OnDisable() {
    // The service found on enabling is the one left here, and clearing the pointer makes a second
    // call do nothing.
    if (service_ != nullptr) service_->Remove(*this);
    service_ = nullptr;
}

}  // namespace engine
