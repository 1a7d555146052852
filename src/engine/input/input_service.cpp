/*
 * Turns device events into one state per action and frame. The Feed and Script calls only store
 * what happened; OnInput then samples every source, sums the bound values per action in inputs_
 * and merges those sums into states_, which the action getters read. An event therefore shows in
 * an action only after the next OnInput. Binding names are resolved to action indices once, in the
 * constructor, so a table that binds an unknown action throws there and not during play.
 */
#include "engine/input/input_service.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/input/touch_control.h"
#include "engine/render/window/screen.h"

namespace engine {
namespace {

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
    }
    return "?";
}

// Appends to the list under each control's name, so one button or stick can drive several actions.
template <class Map>
void Bind(Map& map, const ActionList& actions, std::span<const GamepadBinding> bindings) {
    for (const auto& binding : bindings)
        map[std::string(binding.name)].push_back({actions.Index(binding.action), binding.value});
}

}  // namespace

// inputs_ keeps a reference to actions_ and takes its size from it, so actions_ has to be
// constructed first. The state and script arrays are indexed by action and need one element for
// each.
InputService::InputService(World& world, const ActionTable& table)
    : world_(world),
      actions_(table.actions),
      inputs_(actions_),
      states_(table.actions.size()),
      script_buttons_(table.actions.size()),
      script_axes_(table.actions.size(), 0.0f) {
    for (const auto& binding : table.keys)
        key_bindings_[binding.key].push_back({actions_.Index(binding.action), binding.value});
    // Mouse bindings carry no value of their own, so they count as 1.
    for (const auto& binding : table.mouse_buttons)
        mouse_bindings_[Index(binding.button)].push_back({actions_.Index(binding.action), 1.0f});
    for (const auto& binding : table.mouse_axes)
        mouse_axis_bindings_[static_cast<size_t>(binding.axis)].push_back({actions_.Index(binding.action), 1.0f});
    Bind(gamepad_button_bindings_, actions_, table.gamepad_buttons);
    Bind(gamepad_axis_bindings_, actions_, table.gamepad_axes);
}

// --- sampling ------------------------------------------------------------------

void InputService::OnInput() {
    // Merging reads the sums that gathering leaves, so the order matters. The unscaled delta keeps
    // axes smoothing while game time is slowed or stopped.
    GatherSources();
    MergeActions(world_.GetTime().unscaled_delta_time);
}

// A null list means the control has no bindings. The scale is the control's current value: a stick
// at 0.5 bound with -1 adds -0.5.
void InputService::AddBindings(const std::vector<Binding>* bindings, float scale) {
    if (bindings == nullptr) return;
    for (const Binding& binding : *bindings) inputs_.Add(binding.action, binding.value * scale);
}

void InputService::GatherSources() {
    inputs_.Clear();
    for (auto& [key, state] : keys_) {
        // Sampling comes before the skip, because a key that went up must still pass its held
        // state on to previous. Keys without a binding are sampled too, so GetKey works for them.
        state.Sample();
        if (!state.held) continue;
        const auto found = key_bindings_.find(key);
        AddBindings(found == key_bindings_.end() ? nullptr : &found->second, 1.0f);
    }
    for (size_t i = 0; i < mouse_buttons_.size(); ++i) {
        mouse_buttons_[i].Sample();
        if (mouse_buttons_[i].held) AddBindings(&mouse_bindings_[i], 1.0f);
    }
    AddBindings(&mouse_axis_bindings_[static_cast<size_t>(MouseAxis::X)], mouse_motion_.x * mouse_sensitivity);
    AddBindings(&mouse_axis_bindings_[static_cast<size_t>(MouseAxis::Y)], mouse_motion_.y * mouse_sensitivity);
    AddBindings(&mouse_axis_bindings_[static_cast<size_t>(MouseAxis::Wheel)], mouse_wheel_);
    // Movement adds up over the events of a frame and is used once: moves of 3 and 4 at a
    // sensitivity of 0.5 give 3.5. Without the reset a resting mouse would keep turning the view.
    mouse_motion_ = Vector2(0.0f);
    mouse_wheel_ = 0.0f;
    typed_text_ = std::move(pending_text_);
    // A moved-from string has no guaranteed content, so it is emptied before new text is appended.
    pending_text_.clear();

    for (auto& [name, state] : gamepad_buttons_) {
        state.Sample();
        if (!state.held) continue;
        const auto found = gamepad_button_bindings_.find(name);
        AddBindings(found == gamepad_button_bindings_.end() ? nullptr : &found->second, 1.0f);
    }
    // An axis value is a position, not a movement, so it is kept and added again each frame until
    // a new one is fed.
    for (const auto& [name, value] : gamepad_axes_) {
        const auto found = gamepad_axis_bindings_.find(name);
        AddBindings(found == gamepad_axis_bindings_.end() ? nullptr : &found->second, value);
    }

    // Script input is stored by action and needs no bindings. A script axis also stays set until
    // it is changed; its usual 0 leaves the action untouched.
    for (size_t i = 0; i < script_buttons_.size(); ++i) {
        script_buttons_[i].Sample();
        if (script_buttons_[i].held) inputs_.Add(static_cast<int>(i), 1.0f);
        inputs_.Add(static_cast<int>(i), script_axes_[i]);
    }

    // The controls follow this frame's touches, so sampling has to come first.
    touches_.Sample();
    for (TouchControl* control : controls_) {
        control->FollowTouches(touches_.Touches(), Screen::Area().Size());
        control->AddTo(inputs_);
    }
}

void InputService::MergeActions(float unscaled_delta) {
    for (size_t i = 0; i < states_.size(); ++i) {
        ActionState& state = states_[i];
        const int index = static_cast<int>(i);
        const ActionKind kind = actions_.Kind(index);
        // Saved before the switch overwrites it; the pressed and released edges come from
        // comparing the two.
        const bool was_held = state.held;
        switch (kind) {
            case ActionKind::Button:
                // Uses touched rather than the sum, so inputs of 1 and -1 still hold the button
                // although they add up to 0.
                state.held = inputs_.Touched(index);
                state.raw = state.held ? 1.0f : 0.0f;
                break;
            case ActionKind::Axis:
                // A key at 1 and a stick at 0.8 give 1, not 1.8. Opposite inputs cancel to 0, and
                // the axis then counts as not held.
                state.raw = std::clamp(inputs_.Sum(index), -1.0f, 1.0f);
                state.held = state.raw != 0.0f;
                break;
            case ActionKind::DeltaAxis:
                state.raw = inputs_.Sum(index);
                state.held = state.raw != 0.0f;
                break;
        }
        state.pressed = state.held && !was_held;
        state.released = !state.held && was_held;
        if (kind == ActionKind::DeltaAxis) {
            state.smoothed = state.raw;
            continue;
        }
        // Reversing snaps through zero rather than crawling back across it.
        if (state.raw * state.smoothed < 0.0f) state.smoothed = 0.0f;
        // With a rate of 3 and a delta of 0.1 the step is 0.3, so a full press reads 0.3, 0.6,
        // 0.9, then 1. Buttons pass through here as well, so GetAxis on a button ramps in the same
        // way.
        state.smoothed = MoveTowards(state.smoothed, state.raw, axis_smoothing_rate * unscaled_delta);
    }
}

// --- actions -------------------------------------------------------------------

bool InputService::GetButton(std::string_view action) const { return State(action).held; }
// The edge belongs to the action, not to a key: pressing a second key bound to an action that is
// already held gives no new press.
bool InputService::GetButtonDown(std::string_view action) const { return State(action).pressed; }
bool InputService::GetButtonUp(std::string_view action) const { return State(action).released; }
float InputService::GetAxis(std::string_view action) const { return State(action).smoothed; }
float InputService::GetAxisRaw(std::string_view action) const { return State(action).raw; }

// --- devices -------------------------------------------------------------------

void InputService::FeedKey(KeyCode key, bool down) { keys_[key].Feed(down); }

bool InputService::GetKey(KeyCode key) const {
    // find adds no entry, unlike the subscript used for feeding; a key that was never fed reads as
    // up.
    const auto found = keys_.find(key);
    return found != keys_.end() && found->second.held;
}

bool InputService::GetKeyDown(KeyCode key) const {
    const auto found = keys_.find(key);
    return found != keys_.end() && found->second.Pressed();
}

void InputService::FeedMouseButton(MouseButton button, bool down) {
    DigitalInput& state = mouse_buttons_[Index(button)];
    // Read before Feed changes it, so that only a real change begins or ends the emulated touch
    // and a repeated down event does not begin it again. The touch starts at the last position
    // given to FeedPointer.
    const bool was_down = state.down;
    state.Feed(down);
    if (mouse_emulates_touch && button == MouseButton::Left && down != was_down)
        touches_.Feed(kMouseTouchId, down ? TouchPhase::Began : TouchPhase::Ended, mouse_position_);
}

void InputService::FeedMouseMotion(Vector2 delta) { mouse_motion_ += delta; }
void InputService::FeedMouseWheel(float steps) { mouse_wheel_ += steps; }
void InputService::FeedText(std::string_view utf8) { pending_text_ += utf8; }

void InputService::FeedPointer(Vector2 position) {
    // Stored even while no button is down, since the next emulated touch begins here.
    mouse_position_ = position;
    if (mouse_emulates_touch && mouse_buttons_[Index(MouseButton::Left)].down)
        touches_.Feed(kMouseTouchId, TouchPhase::Moved, position);
}

void InputService::FeedGamepadButton(std::string_view name, bool down) { gamepad_buttons_[std::string(name)].Feed(down); }
void InputService::FeedGamepadAxis(std::string_view name, float value) { gamepad_axes_[std::string(name)] = value; }

void InputService::FeedTouch(int id, TouchPhase phase, Vector2 position) {
    if (!touches_.Feed(id, phase, position))
        Log::Warning("Input: touch " + std::to_string(id) + " " + PhaseName(phase) + " before it began; ignored");
}

const Touch& InputService::GetTouch(int index) const {
    const auto& touches = touches_.Touches();
    // The negative test comes first, and with no touches every index throws.
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw std::out_of_range("Touch index " + std::to_string(index) + " out of range (" +
                                std::to_string(touches.size()) + " touches)");
    return touches[index];
}

Vector2 InputService::PointerPosition() const {
    // The first touch takes precedence over the mouse, here and in the two methods below.
    return touches_.Touches().empty() ? mouse_position_ : touches_.Touches().front().position;
}

bool InputService::PointerDown() const {
    if (!touches_.Touches().empty()) return touches_.Touches().front().phase == TouchPhase::Began;
    return GetMouseButtonDown(MouseButton::Left);
}

bool InputService::PointerHeld() const {
    // A touch that has ended can still be in the list, so its phase decides, not its presence.
    if (!touches_.Touches().empty()) return touches_.Touches().front().phase != TouchPhase::Ended;
    return GetMouseButton(MouseButton::Left);
}

// --- script --------------------------------------------------------------------

void InputService::ScriptPress(std::string_view action) { script_buttons_[actions_.Index(action)].Feed(true); }
void InputService::ScriptRelease(std::string_view action) { script_buttons_[actions_.Index(action)].Feed(false); }

void InputService::ScriptTap(std::string_view action) {
    // The press latches, so the release right after it does not cancel it: the next sample reads
    // held, and the one after that reads released.
    ScriptPress(action);
    ScriptRelease(action);
}

void InputService::ScriptAxis(std::string_view action, float value) { script_axes_[actions_.Index(action)] = value; }

// --- touch controls ------------------------------------------------------------

void InputService::RegisterTouchControl(TouchControl& control) {
    // Registering twice has no effect; a second entry would add the control's input twice. The
    // list keeps plain pointers, so a control must unregister before it is destroyed.
    if (std::find(controls_.begin(), controls_.end(), &control) == controls_.end()) controls_.push_back(&control);
}

void InputService::UnregisterTouchControl(TouchControl& control) { std::erase(controls_, &control); }

}  // namespace engine
