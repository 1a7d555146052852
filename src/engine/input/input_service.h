#pragma once
// Input for the world: named actions merged from the on-screen touch rig, the
// keyboard and mouse, gamepads and a scripted source; raw keys and touches; a
// pointer that is the first touch or the mouse. Everything is sampled in
// OnInput, the first phase of the frame, and smoothing runs on unscaled time,
// so input keeps working while the time scale is 0.
//
// Devices are fed between frames by the app's window loop (sdl_input_bridge.h
// does it from SDL events). Positions are screen pixels, bottom-left origin.
// The game supplies its actions and their default bindings (action_table.h);
// asking for an action that is not in the table throws std::invalid_argument.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/action_inputs.h"
#include "engine/input/action_list.h"
#include "engine/input/action_table.h"
#include "engine/input/digital_input.h"
#include "engine/input/key_codes.h"
#include "engine/input/screen_space.h"
#include "engine/input/touch_tracker.h"

namespace engine {

class TouchControl;

class InputService final : public WorldService {
public:
    // The touch id the mouse's left button plays while it emulates a touch.
    static constexpr int kMouseTouchId = 0;

    InputService(World& world, const ActionTable& table);

    bool mouse_emulates_touch = true;  // desktop: puzzles and the map work with the mouse
    float mouse_sensitivity = 0.1f;    // mouse X / Y axes per pixel moved
    float axis_smoothing_rate = 3.0f;  // smoothed axes move this much per second toward the raw value

    void OnInput() override;

    // Actions.
    bool GetButton(std::string_view action) const;      // held
    bool GetButtonDown(std::string_view action) const;  // went down this frame
    bool GetButtonUp(std::string_view action) const;    // came up this frame
    float GetAxis(std::string_view action) const;       // smoothed
    float GetAxisRaw(std::string_view action) const;
    const ActionList& Actions() const { return actions_; }

    // Keyboard and mouse.
    void FeedKey(KeyCode key, bool down);
    void FeedMouseButton(MouseButton button, bool down);
    void FeedMouseMotion(Vector2 delta);  // pixels, +y up
    void FeedMouseWheel(float steps);     // +1 a notch away from the player
    void FeedPointer(Vector2 position);   // where the mouse cursor is
    void FeedText(std::string_view utf8); // characters typed
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetMouseButton(MouseButton button) const { return mouse_buttons_[Index(button)].held; }
    bool GetMouseButtonDown(MouseButton button) const { return mouse_buttons_[Index(button)].Pressed(); }
    Vector2 MousePosition() const { return mouse_position_; }
    const std::string& TypedText() const { return typed_text_; }  // this frame

    // Gamepads, by SDL's game-controller names (see action_table.h).
    void FeedGamepadButton(std::string_view name, bool down);
    void FeedGamepadAxis(std::string_view name, float value);

    // Touches, as the device reports them (Began, Moved or Ended).
    void FeedTouch(int id, TouchPhase phase, Vector2 position);
    int TouchCount() const { return static_cast<int>(touches_.Touches().size()); }
    const Touch& GetTouch(int index) const;  // in order of first contact
    const Touch* FindTouch(int id) const { return touches_.Find(id); }

    // The pointer: the first touch when there is one, else the mouse.
    Vector2 PointerPosition() const;
    bool PointerDown() const;  // this frame
    bool PointerHeld() const;

    // The scripted source (tests and scripted sessions). A press holds until
    // released; a tap is down this frame and up the next; an axis value stays
    // until set again.
    void ScriptPress(std::string_view action);
    void ScriptRelease(std::string_view action);
    void ScriptTap(std::string_view action);
    void ScriptAxis(std::string_view action, float value);
    void ScriptTouch(int id, TouchPhase phase, Vector2 position) { FeedTouch(id, phase, position); }

    // The cursor, applied by the window loop.
    void SetCursorLocked(bool locked) { cursor_locked_ = locked; }
    bool CursorLocked() const { return cursor_locked_; }
    void SetCursorVisible(bool visible) { cursor_visible_ = visible; }
    bool CursorVisible() const { return cursor_visible_; }

    // Touch controls register while enabled.
    void RegisterTouchControl(TouchControl& control);
    void UnregisterTouchControl(TouchControl& control);
    const std::vector<TouchControl*>& TouchControls() const { return controls_; }

private:
    struct ActionState {
        bool held = false;
        bool pressed = false;
        bool released = false;
        float raw = 0.0f;
        float smoothed = 0.0f;
    };
    struct Binding {
        int action;
        float value;
    };
    using BindingMap = std::unordered_map<std::string, std::vector<Binding>>;

    static size_t Index(MouseButton button) { return static_cast<size_t>(button); }
    const ActionState& State(std::string_view action) const { return states_[actions_.Index(action)]; }
    void AddBindings(const std::vector<Binding>* bindings, float scale);
    void GatherSources();
    void MergeActions(float unscaled_delta);

    World& world_;
    ActionList actions_;
    ActionInputs inputs_;
    std::vector<ActionState> states_;

    std::unordered_map<KeyCode, std::vector<Binding>> key_bindings_;
    std::array<std::vector<Binding>, 3> mouse_bindings_;
    std::array<std::vector<Binding>, 3> mouse_axis_bindings_;
    BindingMap gamepad_button_bindings_;
    BindingMap gamepad_axis_bindings_;

    std::unordered_map<KeyCode, DigitalInput> keys_;
    std::array<DigitalInput, 3> mouse_buttons_;
    Vector2 mouse_position_{0.0f};
    Vector2 mouse_motion_{0.0f};
    float mouse_wheel_ = 0.0f;
    std::string pending_text_;
    std::string typed_text_;
    std::unordered_map<std::string, DigitalInput> gamepad_buttons_;
    std::unordered_map<std::string, float> gamepad_axes_;
    std::vector<DigitalInput> script_buttons_;
    std::vector<float> script_axes_;
    TouchTracker touches_;
    std::vector<TouchControl*> controls_;

    bool cursor_locked_ = false;
    bool cursor_visible_ = true;
};

}  // namespace engine
