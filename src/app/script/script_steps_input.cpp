// Steps that play input: press, release, tap, axis (the input service's scripted
// source), click (a UI click), drag and choose (widgets as a finger moves them)
// and tap-at (a touch at a point). Input takes effect in the next frame's input phase.
#include <algorithm>

#include "app/script/script_step.h"
#include "app/script/script_targets.h"
#include "app/script/script_tokens.h"
#include "engine/input/action_list.h"
#include "engine/input/input_service.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/slider.h"
#include "player/input_actions.h"

namespace app {
namespace {

// Far from the ids fingers get, so a scripted tap never meets a real touch.
constexpr int kScriptTouchId = 9000;

engine::InputService& Input(const engine::World& world) {
    auto* input = world.GetService<engine::InputService>();
    if (input == nullptr) throw ScriptFailure("this run has no input service");
    return *input;
}

// The action's name, checked against the game's actions and its kind.
// Names with blanks are quoted: tap "Lean Left".
std::string ActionWord(const std::string& word, bool button) {
    static const engine::ActionList actions(kestro::InputActionTable().actions);
    const std::string name = PlainWord(word);
    const std::optional<int> index = actions.Find(name);
    if (!index) throw ScriptSyntaxError("unknown action '" + name + "'");
    const bool is_button = actions.Kind(*index) == engine::ActionKind::Button;
    if (is_button != button) throw ScriptSyntaxError("'" + name + "' is " + (is_button ? "a button" : "an axis"));
    return name;
}

template <void (engine::InputService::*Feed)(std::string_view)>
ScriptAction MakeButtonStep(const std::vector<std::string>& args) {
    ExpectArgCount(args, 1, 1);
    return [action = ActionWord(args[0], true)](ScriptContext& context) {
        (Input(context.world).*Feed)(action);
        return StepStatus::Done;
    };
}

ScriptAction MakeAxis(const std::vector<std::string>& args) {
    ExpectArgCount(args, 2, 2);
    const std::string action = ActionWord(args[0], false);
    const Json value = ParseJsonWord(args[1]);
    if (!value.is_number()) throw ScriptSyntaxError("expected a number, found " + args[1]);
    return [action, value = value.get<float>()](ScriptContext& context) {
        Input(context.world).ScriptAxis(action, value);
        return StepStatus::Done;
    };
}

// The nearest enabled click handler from the object up through its parents,
// as the UI service delivers a tap; no hit test, so covered widgets click too.
ScriptAction MakeClick(const std::vector<std::string>& args) {
    ExpectArgCount(args, 1, 1);
    const ScriptTarget target = ScriptTarget::Parse(args[0]);
    return [target](ScriptContext& context) {
        engine::SceneObject& object = target.FindObject(context.world);
        for (engine::Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
            for (const auto& component : at->Object().Components()) {
                auto* handler = dynamic_cast<engine::PointerClickHandler*>(component.get());
                if (handler == nullptr || !component->IsActiveAndEnabled()) continue;
                engine::PointerEventData data;
                data.pointer_enter = &object;
                data.pointer_press = &at->Object();
                handler->OnPointerClick(data);
                return StepStatus::Done;
            }
        }
        throw ScriptFailure("nothing on or above '" + target.Text() + "' takes a click");
    };
}

// The widget on the object, which a touch could reach: active and enabled.
template <class W>
W& TouchableWidget(const ScriptTarget& target, const engine::World& world) {
    const auto widget = target.FindObject(world).GetComponent<W>();
    if (!widget) throw ScriptFailure("'" + target.Text() + "' has no " + W::StaticType().name);
    if (!widget->IsActiveAndEnabled()) throw ScriptFailure("'" + target.Text() + "' is not active and enabled");
    return *widget;
}

// A slider dragged to a value: the widget fits it to its range and runs its change
// handlers, and ignores the drag when not interactable, as for a finger.
ScriptAction MakeDrag(const std::vector<std::string>& args) {
    ExpectArgCount(args, 2, 2);
    const ScriptTarget target = ScriptTarget::Parse(args[0]);
    const Json value = ParseJsonWord(args[1]);
    if (!value.is_number()) throw ScriptSyntaxError("expected a number, found " + args[1]);
    return [target, value = value.get<float>()](ScriptContext& context) {
        auto& slider = TouchableWidget<engine::Slider>(target, context.world);
        if (slider.IsInteractable()) slider.SetValue(value);
        return StepStatus::Done;
    };
}

// An option picked from a drop-down, by index or by its text; the widget fits the
// index to its options and runs its change handlers.
ScriptAction MakeChoose(const std::vector<std::string>& args) {
    ExpectArgCount(args, 2, 2);
    const ScriptTarget target = ScriptTarget::Parse(args[0]);
    const Json choice = ParseJsonWord(args[1]);
    if (!choice.is_number_integer() && !choice.is_string())
        throw ScriptSyntaxError("expected an option index or its text, found " + args[1]);
    return [target, choice](ScriptContext& context) {
        auto& dropdown = TouchableWidget<engine::Dropdown>(target, context.world);
        int index = 0;
        if (choice.is_string()) {
            const auto found = std::find(dropdown.options.begin(), dropdown.options.end(), choice.get<std::string>());
            if (found == dropdown.options.end()) throw ScriptFailure("'" + target.Text() + "' has no option " + choice.dump());
            index = static_cast<int>(found - dropdown.options.begin());
        } else {
            index = choice.get<int>();
        }
        if (dropdown.IsInteractable()) dropdown.SetValue(index);
        return StepStatus::Done;
    };
}

// A finger down at the point one frame and up the next, routed and hit tested by
// the UI service like any touch. Pixels from the bottom left.
ScriptAction MakeTapAt(const std::vector<std::string>& args) {
    ExpectArgCount(args, 2, 2);
    engine::Vector2 point{0.0f};
    for (size_t i = 0; i < 2; ++i) {
        const Json value = ParseJsonWord(args[i]);
        if (!value.is_number()) throw ScriptSyntaxError("expected a screen coordinate, found " + args[i]);
        point[static_cast<int>(i)] = value.get<float>();
    }
    bool down = false;
    return [point, down](ScriptContext& context) mutable {
        engine::InputService& input = Input(context.world);
        if (!down) {
            input.ScriptTouch(kScriptTouchId, engine::TouchPhase::Began, point);
            down = true;
            return StepStatus::Waiting;
        }
        input.ScriptTouch(kScriptTouchId, engine::TouchPhase::Ended, point);
        return StepStatus::Done;
    };
}

}  // namespace

void RegisterInputSteps() {
    RegisterScriptStep("press", "press <button action>", MakeButtonStep<&engine::InputService::ScriptPress>);
    RegisterScriptStep("release", "release <button action>", MakeButtonStep<&engine::InputService::ScriptRelease>);
    RegisterScriptStep("tap", "tap <button action>", MakeButtonStep<&engine::InputService::ScriptTap>);
    RegisterScriptStep("axis", "axis <axis action> <value>", MakeAxis);
    RegisterScriptStep("click", "click <target>", MakeClick);
    RegisterScriptStep("drag", "drag <slider target> <value>", MakeDrag);
    RegisterScriptStep("choose", "choose <drop-down target> <index>|\"option\"", MakeChoose);
    RegisterScriptStep("tap-at", "tap-at <x> <y>", MakeTapAt);
}

}  // namespace app
