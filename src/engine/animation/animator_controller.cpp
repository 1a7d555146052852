/*
 * Builds an animator controller from JSON and refuses bad data at load, so the finished object
 * holds resolved indices instead of names. FromJson reads parameters first, then states, then
 * transitions, because a transition names states and parameters that must already be in their
 * lists. Names are matched through AnimatorHash, the function that also gives the ids, so ids have
 * to be unique within each list. Holds does its work after loading: it tests one parameter value
 * against one condition.
 */
#include "engine/animation/animator_controller.h"

#include <cstdint>

namespace engine {
namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

AnimatorParameter ReadParameter(const DataReader& entry) {
    AnimatorParameter parameter;
    parameter.name = entry["name"].String();
    parameter.hash = AnimatorHash(parameter.name);
    parameter.type = entry["type"].Choice<Type>(
        {{"int", Type::Int}, {"float", Type::Float}, {"bool", Type::Bool}, {"trigger", Type::Trigger}});
    const DataReader value = entry["default"];
    switch (parameter.type) {
        case Type::Int:
            // Tested before the value is read through Float, so a default of 2.5 is refused
            // instead of being kept for an int. A missing default skips the test and becomes 0.
            if (!value.IsNull() && !value.Value().is_number_integer()) value.Fail("expected a whole number");
            parameter.default_value = value.Float(0.0f);
            break;
        case Type::Float:
            parameter.default_value = value.Float(0.0f);
            break;
        case Type::Bool:
        case Type::Trigger:
            // Holds relies on this encoding: If asks for non-zero, IfNot for exactly 0.
            parameter.default_value = value.Bool(false) ? 1.0 : 0.0;
            break;
    }
    return parameter;
}

AnimatorState ReadState(const DataReader& entry) {
    AnimatorState state;
    state.name = entry["name"].String();
    state.hash = AnimatorHash(state.name);
    state.length = entry["length"].Float(1.0f);
    // Checked before the events and curves, since both are read against this length. A missing
    // length counts as 1 second, while an explicit 0 is refused.
    if (state.length <= 0.0f) entry["length"].Fail("must be above 0 seconds");
    state.speed = entry["speed"].Float(1.0f);
    state.loop = entry["loop"].Bool(false);
    state.events = ReadAnimationEvents(entry["events"], state.length);
    state.curves = ReadClipCurves(entry["curves"], state.length);
    return state;
}

// Which modes fit which parameter types.
bool ModeFits(Mode mode, Type type) {
    switch (mode) {
        case Mode::If:
        case Mode::IfNot:
            return type == Type::Bool || type == Type::Trigger;
        // The four comparing modes need a number, so "equals" on a bool is refused; If and IfNot
        // cover that case.
        default:
            return type == Type::Int || type == Type::Float;
    }
}

template <class Item>
void CheckUnique(const std::vector<Item>& items, const char* what, const DataReader& list) {
    // Compares each item with those before it, so a pair is seen once. Equal ids are refused even
    // when the names differ, because the Find methods return the first match and the later item
    // could not be found by id.
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (items[i].hash == items[j].hash)
                list.Fail(items[i].name == items[j].name
                              ? std::string("two ") + what + " are named '" + items[i].name + "'"
                              : std::string(what) + " '" + items[j].name + "' and '" + items[i].name +
                                    "' have the same id");
}

}  // namespace

int AnimatorHash(std::string_view name) {
    // FNV-1a: stable across runs and platforms.
    std::uint32_t hash = 2166136261u;
    // Unsigned char keeps bytes above 127 from being sign-extended, which would change the hash
    // where char is signed. For "a" the hash is 3826002220, which the cast turns into -468965076,
    // so negative ids are normal.
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

bool AnimatorCondition::Holds(double value) const {
    // Comparisons are exact and strict: with a threshold of 5, the value 5 passes Equals but
    // neither Greater nor Less.
    switch (mode) {
        case Mode::If: return value != 0.0;
        case Mode::IfNot: return value == 0.0;
        case Mode::Greater: return value > threshold;
        case Mode::Less: return value < threshold;
        case Mode::Equals: return value == threshold;
        case Mode::NotEquals: return value != threshold;
    }
    return false;
}

int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int hash) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].hash == hash) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& data) {
    const DataReader root(data, "");
    auto controller = std::make_shared<AnimatorController>();
    for (const DataReader& entry : root["parameters"].Elements())
        controller->parameters_.push_back(ReadParameter(entry));
    CheckUnique(controller->parameters_, "parameters", root["parameters"]);
    for (const DataReader& entry : root["states"].Elements()) controller->states_.push_back(ReadState(entry));
    if (controller->states_.empty()) root["states"].Fail("a controller needs at least one state");
    CheckUnique(controller->states_, "states", root["states"]);

    auto state_index = [&](const DataReader& name) {
        const int index = controller->FindState(AnimatorHash(name.String()));
        if (index < 0) name.Fail("no state named '" + name.String() + "'");
        return index;
    };
    // State 0 exists by now because an empty list was refused above, so the first state can serve
    // as the default.
    controller->default_state_ = root.Has("default_state") ? state_index(root["default_state"]) : 0;

    for (const DataReader& entry : root["transitions"].Elements()) {
        AnimatorTransition transition;
        const DataReader from = entry["from"];
        // "any" is tested before the state names, so here it always means every state, even if a
        // state has that name.
        transition.from = from.String() == "any" ? AnimatorTransition::kAnyState : state_index(from);
        transition.to = state_index(entry["to"]);
        for (const DataReader& item : entry["conditions"].Elements()) {
            AnimatorCondition condition;
            const DataReader name = item["parameter"];
            condition.parameter = controller->FindParameter(AnimatorHash(name.String()));
            // The index is used on parameters_ a few lines below, so a -1 must not get past this
            // point.
            if (condition.parameter < 0) name.Fail("no parameter named '" + name.String() + "'");
            condition.mode = item["mode"].Choice<Mode>({{"if", Mode::If},
                                                         {"ifnot", Mode::IfNot},
                                                         {"greater", Mode::Greater},
                                                         {"less", Mode::Less},
                                                         {"equals", Mode::Equals},
                                                         {"notequals", Mode::NotEquals}});
            if (!ModeFits(condition.mode, controller->parameters_[condition.parameter].type))
                item["mode"].Fail("'" + item["mode"].String() + "' does not fit parameter '" + name.String() + "'");
            // If and IfNot ignore any threshold in the data; the other modes have no fallback
            // value for it.
            const bool needs_threshold = condition.mode != Mode::If && condition.mode != Mode::IfNot;
            condition.threshold = needs_threshold ? item["threshold"].Float() : 0.0f;
            transition.conditions.push_back(condition);
        }
        transition.has_exit_time = entry["has_exit_time"].Bool(false);
        transition.exit_time = entry["exit_time"].Float(1.0f);
        // Only the lower bound is checked: 2.5 is accepted and means halfway through the third
        // pass of the clip.
        if (transition.exit_time < 0.0f) entry["exit_time"].Fail("must be 0 or more");
        transition.duration = entry["duration"].Float(0.0f);
        if (transition.duration < 0.0f) entry["duration"].Fail("must be 0 or more seconds");
        transition.can_transition_to_self = entry["can_transition_to_self"].Bool(false);
        // Without either one, the transition would have nothing to wait for.
        if (!transition.has_exit_time && transition.conditions.empty())
            entry.Fail("a transition needs conditions or an exit time");
        controller->transitions_.push_back(std::move(transition));
    }
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::filesystem::path& file) {
    return FromJson(DataReader::ParseFile(file));
}
}  // namespace engine
