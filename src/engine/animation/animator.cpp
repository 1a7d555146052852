/*
 * Runs a state machine over a controller's states: an update advances the current play head, and
 * the incoming one during a blend, sends the events they cross, looks for a transition and then
 * poses the object. Parameter values sit in one map by id, over the controller's defaults. bound_
 * and posed_ record which controller the play heads and the pose were made for, so a swapped
 * controller is noticed on the next update. revision_ changes whenever the play heads are replaced
 * from outside a step, which tells a running step to stop.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_service.h"
#include "engine/core/describer.h"
#include "engine/core/scene_data_report.h"
#include "engine/core/world.h"

namespace engine {
namespace {

using ParamType = AnimatorParameterType;

const char* TypeName(ParamType type) {
    switch (type) {
        case ParamType::Int: return "int";
        case ParamType::Float: return "float";
        case ParamType::Bool: return "bool";
        case ParamType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

KESTRO_REGISTER(Animator)

void Animator::Describe(Describer<Animator>& d) {
    // The casts pick the overloads that take a name, as each of these methods also has one that
    // takes an id. Animation events find methods by the names given here.
    d.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("update_mode", &Animator::update_mode)
        .Method("SetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::SetTrigger))
        .Method("ResetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::ResetTrigger))
        .Method("SetBool", static_cast<void (Animator::*)(const std::string&, bool)>(&Animator::SetBool))
        .Method("SetInteger", static_cast<void (Animator::*)(const std::string&, int)>(&Animator::SetInteger))
        .Method("SetFloat", static_cast<void (Animator::*)(const std::string&, float)>(&Animator::SetFloat))
        .Method("Play", static_cast<void (Animator::*)(const std::string&, float)>(&Animator::Play));
}

// --- parameters ----------------------------------------------------------------

const AnimatorParameter* Animator::Parameter(int id, std::string_view name, ParamType type,
                                             std::string_view call) const {
    // Calls by id pass an empty name, so the report falls back to the number.
    const std::string label = name.empty() ? "id " + std::to_string(id) : "'" + std::string(name) + "'";
    auto warn = [&](const std::string& problem) {
        ReportSceneData(*this, std::string(call) + " " + label + ": " + problem);
        return nullptr;
    };
    if (controller == nullptr) return warn("no controller");
    const int index = controller->FindParameter(id);
    if (index < 0) return warn("no such parameter");
    const AnimatorParameter& parameter = controller->Parameters()[index];
    // A trigger may be read as a bool but not written as one. This depends on the exact call text
    // that GetBool passes, so the two must change together.
    const bool readable_as_bool = type == ParamType::Bool && parameter.type == ParamType::Trigger && call == "GetBool";
    if (parameter.type != type && !readable_as_bool)
        return warn(std::string("the parameter is ") + TypeName(parameter.type) + ", not " + TypeName(type));
    return &parameter;
}

// Every setter ends here. A refused call leaves the map as it was, and a double holds int, float
// and the 0 or 1 of bools and triggers without loss.
void Animator::Store(int id, std::string_view name, ParamType type, double value, std::string_view call) {
    if (Parameter(id, name, type, call) != nullptr) values_[id] = value;
}

double Animator::Load(int id, std::string_view name, ParamType type, std::string_view call) const {
    const AnimatorParameter* parameter = Parameter(id, name, type, call);
    if (parameter == nullptr) return 0.0;
    // The controller's default counts until the first write. Stored values outlast Reset, so one
    // set under an earlier controller still applies to a parameter with the same id.
    auto it = values_.find(id);
    return it == values_.end() ? parameter->default_value : it->second;
}

void Animator::SetInteger(int id, int value) { Store(id, {}, ParamType::Int, value, "SetInteger"); }
void Animator::SetInteger(const std::string& name, int value) {
    Store(AnimatorHash(name), name, ParamType::Int, value, "SetInteger");
}
void Animator::SetFloat(int id, float value) { Store(id, {}, ParamType::Float, value, "SetFloat"); }
void Animator::SetFloat(const std::string& name, float value) {
    Store(AnimatorHash(name), name, ParamType::Float, value, "SetFloat");
}
void Animator::SetBool(int id, bool value) { Store(id, {}, ParamType::Bool, value ? 1.0 : 0.0, "SetBool"); }
void Animator::SetBool(const std::string& name, bool value) {
    Store(AnimatorHash(name), name, ParamType::Bool, value ? 1.0 : 0.0, "SetBool");
}
void Animator::SetTrigger(int id) { Store(id, {}, ParamType::Trigger, 1.0, "SetTrigger"); }
void Animator::SetTrigger(const std::string& name) {
    Store(AnimatorHash(name), name, ParamType::Trigger, 1.0, "SetTrigger");
}
void Animator::ResetTrigger(int id) { Store(id, {}, ParamType::Trigger, 0.0, "ResetTrigger"); }
void Animator::ResetTrigger(const std::string& name) {
    Store(AnimatorHash(name), name, ParamType::Trigger, 0.0, "ResetTrigger");
}
int Animator::GetInteger(int id) const { return static_cast<int>(Load(id, {}, ParamType::Int, "GetInteger")); }
int Animator::GetInteger(const std::string& name) const {
    return static_cast<int>(Load(AnimatorHash(name), name, ParamType::Int, "GetInteger"));
}
float Animator::GetFloat(int id) const { return static_cast<float>(Load(id, {}, ParamType::Float, "GetFloat")); }
float Animator::GetFloat(const std::string& name) const {
    return static_cast<float>(Load(AnimatorHash(name), name, ParamType::Float, "GetFloat"));
}
bool Animator::GetBool(int id) const { return Load(id, {}, ParamType::Bool, "GetBool") != 0.0; }
bool Animator::GetBool(const std::string& name) const {
    return Load(AnimatorHash(name), name, ParamType::Bool, "GetBool") != 0.0;
}
bool Animator::HasParameter(int id) const { return controller != nullptr && controller->FindParameter(id) >= 0; }

// --- states ----------------------------------------------------------------------

Animator::Playhead Animator::Enter(int state, double normalized) const {
    Playhead head;
    head.state = state;
    // Both positions start equal, so nothing counts as played before the first Advance.
    head.normalized = head.previous = normalized;
    return head;
}

void Animator::Reset() {
    bound_ = controller.get();
    current_ = bound_ != nullptr ? Enter(bound_->DefaultState()) : Playhead{};
    // An empty play head means no incoming state, which ends any blend.
    next_ = Playhead{};
    ++revision_;
}

void Animator::Bind() {
    if (bound_ != controller.get()) Reset();
}

AnimatorStateInfo Animator::InfoOf(const Playhead& head) const {
    AnimatorStateInfo info;
    // The index is only meaningful for the controller the head was made for, so callers pass heads
    // that match the present one.
    if (controller == nullptr || head.state < 0) return info;
    const AnimatorState& state = controller->States()[head.state];
    info.name = state.name;
    info.name_hash = state.hash;
    info.length = state.length;
    info.speed = state.speed;
    info.loop = state.loop;
    info.normalized_time = static_cast<float>(head.normalized);
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    if (controller == nullptr) return {};
    // Not yet bound to this controller (disabled, or never updated): the default state.
    return InfoOf(bound_ == controller.get() ? current_ : Enter(controller->DefaultState()));
}

AnimatorStateInfo Animator::GetNextStateInfo() const {
    return bound_ == controller.get() ? InfoOf(next_) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    // There is a single layer, so any other index answers false.
    return layer == 0 && controller != nullptr && bound_ == controller.get() && next_.state >= 0;
}

void Animator::Play(int state_hash, float normalized_time) {
    if (controller == nullptr) {
        ReportSceneData(*this, "Play: no controller");
        return;
    }
    const int state = controller->FindState(state_hash);
    if (state < 0) {
        ReportSceneData(*this, "Play: no state with id " + std::to_string(state_hash));
        return;
    }
    // Must come before the new play head is set: otherwise the next Update would find the
    // controller unbound and reset to the default state.
    Bind();
    current_ = Enter(state, normalized_time);
    next_ = Playhead{};
    ++revision_;
}

void Animator::Play(const std::string& state, float normalized_time) {
    // Checked here as well so that the report can show the name instead of its hash. A null
    // controller falls through to the other overload, which reports it.
    if (controller != nullptr && controller->FindState(AnimatorHash(state)) < 0) {
        ReportSceneData(*this, "Play: no state '" + state + "'");
        return;
    }
    Play(AnimatorHash(state), normalized_time);
}

// --- update ----------------------------------------------------------------------

bool Animator::Advance(Playhead& head, float delta) {
    const std::shared_ptr<const AnimatorController> data = controller;  // alive through event calls
    const AnimatorState& state = data->States()[head.state];
    // Time is counted in passes through the state: a delta of 0.5 at speed 2 over a length of 4
    // adds 0.25. A negative product plays backwards.
    const PlayedSpan span{head.normalized, head.normalized + double(delta) * state.speed / state.length, head.fresh};
    // The head is brought up to date before any event is sent. It refers to current_ or next_, so
    // writing it afterwards would overwrite what a handler's Play had just set.
    head.previous = span.from;
    head.normalized = span.to;
    head.was_fresh = head.fresh;
    head.fresh = false;
    const unsigned revision = revision_;
    const WrapMode wrap = state.loop ? WrapMode::Loop : WrapMode::Once;
    for (const AnimationEvent* event : CrossedEvents(state.events, state.length, wrap, span)) {
        SendAnimationEvent(*event, Object());
        // The remaining events of this stretch are dropped, since they belong to a state that no
        // longer plays. Disabling the animator ends up here too, through Reset.
        if (revision_ != revision || controller != data) return false;  // a handler replaced the state
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& transition) const {
    if (!transition.has_exit_time) return true;
    const AnimatorState& state = controller->States()[current_.state];
    const double exit = transition.exit_time;
    // Here the exit time counts total passes and stays met once reached: 2.5 on a looping state
    // means two and a half loops after time 0.
    if (!state.loop || exit >= 1.0) return current_.normalized >= exit;
    // Below 1 on a looping state: checked as the play head passes it on every loop.
    const double before = current_.previous - exit;
    // With exit 0.25, a move from 1.2 to 1.3 takes the difference from 0.95 to 1.05; the whole
    // part changes, so the exit was passed. A head that starts exactly on 0.25 changes no whole
    // part and would wait a full loop without this test.
    const bool starts_on_it = current_.was_fresh && before == std::floor(before);
    return std::floor(current_.normalized - exit) > std::floor(before) || starts_on_it;
}

void Animator::TakeTransition() {
    // Transitions from any state are tried before those of the current state, each group in the
    // controller's order. The first that fits is taken and the rest wait for a later update.
    for (const bool any_state : {true, false}) {
        for (const AnimatorTransition& transition : controller->Transitions()) {
            if (any_state != (transition.from == AnimatorTransition::kAnyState)) continue;
            if (!any_state && transition.from != current_.state) continue;
            // Without this, a bool that stays true would keep entering the same state again.
            if (any_state && transition.to == current_.state && !transition.can_transition_to_self) continue;
            if (!ExitTimeReached(transition)) continue;
            // Stays true for a transition without conditions, which then depends on its exit time
            // alone.
            bool holds = true;
            for (const AnimatorCondition& condition : transition.conditions) {
                // Conditions refer to parameters by index, while stored values are keyed by hash.
                const AnimatorParameter& parameter = controller->Parameters()[condition.parameter];
                auto it = values_.find(parameter.hash);
                holds = holds && condition.Holds(it == values_.end() ? parameter.default_value : it->second);
            }
            if (!holds) continue;
            // Triggers are used up only once the transition is certain. One whose other conditions
            // fail stays set for later updates.
            for (const AnimatorCondition& condition : transition.conditions) {
                const AnimatorParameter& parameter = controller->Parameters()[condition.parameter];
                if (parameter.type == ParamType::Trigger) values_[parameter.hash] = 0.0;
            }
            // Without a duration the switch is immediate and next_ stays empty, so Pose never
            // divides by a zero duration.
            if (transition.duration <= 0.0f) {
                current_ = Enter(transition.to);
            } else {
                next_ = Enter(transition.to);
                transition_elapsed_ = 0.0f;
                transition_duration_ = transition.duration;
            }
            return;
        }
    }
}

void Animator::Update(float delta) {
    if (controller == nullptr) return;
    Bind();
    if (posed_ != controller) BindPose();
    // Posing follows even when a handler cut the step short, and then shows the state the handler
    // chose.
    Step(delta * speed);
    Pose();
}

void Animator::Step(float step) {
    // False means a handler replaced the play heads, so going on would advance or leave a state
    // that was only just entered.
    if (!Advance(current_, step)) return;
    if (next_.state >= 0) {
        if (!Advance(next_, step)) return;
        // The absolute value lets a blend finish while playing backwards.
        transition_elapsed_ += std::fabs(step);
        if (transition_elapsed_ < transition_duration_) return;  // no other transition while one runs
        // The incoming state keeps the play head it advanced during the blend, so its motion goes
        // on without a jump. A further transition may start in this same step.
        current_ = next_;
        next_ = Playhead{};
    }
    TakeTransition();
}

void Animator::BindPose() {
    posed_ = controller;
    pose_.Clear();
    const std::string label = "Animator on '" + Object().Name() + "': state '";
    // Pose uses a state's index as its slot, so every state is bound in order, even one without
    // curves.
    for (const AnimatorState& state : posed_->States())
        pose_.Bind(posed_, state.curves, Object(), label + state.name + "'");
}

float Animator::ClipSecondsOf(const Playhead& head) const {
    const AnimatorState& state = posed_->States()[head.state];
    const WrapMode wrap = state.loop ? WrapMode::Loop : WrapMode::Once;
    // A head at 2.25 over a length of 4 is at 9 seconds, which samples at 1 when looping and holds
    // at 4 when not.
    return static_cast<float>(ClipSeconds(head.normalized * state.length, wrap, state.length));
}

void Animator::Pose() {
    // A handler that swapped the controller leaves the pose for the next update.
    if (pose_.IsEmpty() || posed_ != controller || bound_ != controller.get()) return;
    // Transitions that blend have a duration above 0.
    const float blend = next_.state >= 0 ? std::min(1.0f, transition_elapsed_ / transition_duration_) : 0.0f;
    // The two weights add up to 1: after 0.1 of a 0.4 second blend the old state has 0.75 and the
    // new one 0.25.
    pose_.Add(current_.state, ClipSecondsOf(current_), 1.0f - blend);
    if (next_.state >= 0) pose_.Add(next_.state, ClipSecondsOf(next_), blend);
    pose_.Apply();
}

void Animator::OnEnable() {
    // Kept so that OnDisable leaves the same service that was joined here.
    service_ = &AnimationService::Of(Object().GetWorld());
    service_->Add(*this);
    posed_ = nullptr;  // the tree may have changed while disabled
}

void Animator::OnDisable() {
    if (service_ != nullptr) service_->Remove(*this);
    service_ = nullptr;
    // Enabling again plays from the default state; parameters are kept.
    Reset();
}

}  // namespace engine
