// Steps that play input: press, release, tap, axis (the input service's scripted
// source) and click (a UI click). Input takes effect in the next frame's input phase.
#include "app/script/script_step.h"
#include "app/script/script_tokens.h"

#include "engine/input/actions.h"
#include "engine/input/input_service.h"
#include "app/script/script_targets.h"
#include "engine/ui/pointer_events.h"

namespace app {
namespace {

engine::InputService& Input(const engine::World& world) {
    auto* input = world.GetService<engine::InputService>();
    if (input == nullptr) throw ScriptFailure("this run has no input service");
    return *input;
}

// The action's name, checked against the action list and its kind.
// Names with blanks are quoted: tap "Lean Left".
std::string ActionWord(const std::string& word, bool button) {
    const std::string name = PlainWord(word);
    const std::optional<int> index = engine::FindAction(name);
    if (!index) throw ScriptSyntaxError("unknown action '" + name + "'");
    const bool is_button = engine::InputActions()[static_cast<size_t>(*index)].kind == engine::ActionKind::Button;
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

}  // namespace

void RegisterInputSteps() {
    RegisterScriptStep("press", "press <button action>", MakeButtonStep<&engine::InputService::ScriptPress>);
    RegisterScriptStep("release", "release <button action>", MakeButtonStep<&engine::InputService::ScriptRelease>);
    RegisterScriptStep("tap", "tap <button action>", MakeButtonStep<&engine::InputService::ScriptTap>);
    RegisterScriptStep("axis", "axis <axis action> <value>", MakeAxis);
    RegisterScriptStep("click", "click <target>", MakeClick);
}

}  // namespace app
