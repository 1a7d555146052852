// Steps on reflected state: set, check, call, expect-count, dump.
#include <optional>
#include <variant>
#include <vector>

#include "app/script/object_paths.h"
#include "app/script/script_step.h"
#include "app/script/script_targets.h"
#include "app/script/script_tokens.h"
#include "app/script/state_dump.h"
#include "app/script/value_compare.h"
#include "engine/core/field_codec.h"

namespace app {
namespace {

ScriptAction MakeSet(const std::vector<std::string>& args) {
    ExpectArgCount(args, 3, 3);
    // Field, operator and value are checked while parsing, so a misspelt field or a read-only one
    // stops the script before this step has changed anything.
    const ScriptField field = ScriptField::Parse(args[0]);
    if (field.ReadOnly()) throw ScriptSyntaxError(field.Text() + " is read-only");
    if (args[1] != "=") throw ScriptSyntaxError("expected =, found " + args[1]);
    const ScriptValue value = ScriptValue::Parse(args[2]);
    return [field, value](ScriptContext& context) {
        // The value is resolved here and not at parse time, because a `$name` has its value only
        // after an earlier step has captured it.
        field.Write(context.world, value.Get(context));
        return StepStatus::Done;
    };
}

ScriptAction MakeCheck(const std::vector<std::string>& args) {
    ExpectArgCount(args, 3, 5);
    const ScriptField field = ScriptField::Parse(args[0]);
    size_t index = 1;
    // ParseComparison takes index by reference and moves it past the words it used. The count
    // check after it then refuses anything left over.
    const Comparison comparison = ParseComparison(args, index);
    ExpectArgCount(args, index, index);
    return [field, comparison](ScriptContext& context) {
        // One reading, compared at once; wait-until is the step that repeats the comparison.
        comparison.Expect(field.Read(context.world), context);
        return StepStatus::Done;
    };
}

ScriptAction MakeCapture(const std::vector<std::string>& args) {
    ExpectArgCount(args, 3, 3);
    const ScriptField field = ScriptField::Parse(args[0]);
    if (args[1] != "->") throw ScriptSyntaxError("expected ->, found " + args[1]);
    const std::string name = CaptureName(args[2]);
    // Stores a copy of the value as it is now, so later changes to the field do not alter it.
    // Capturing to the same name again replaces the earlier value.
    return [field, name](ScriptContext& context) {
        (*context.captures)[name] = field.Read(context.world);
        return StepStatus::Done;
    };
}

// Shared by the parse-time check of literals in MakeCall and the run-time check in ToArg; both
// append the offending value.
constexpr const char* kArgKinds = "a call argument is null, a bool, a number, a string, [x, y, z] or [r, g, b, a], found ";

// The value as an argument of its own kind; nullopt for objects and arrays other than colours.
std::optional<engine::Arg> PlainArg(const Json& value) {
    // A null is a valid argument, returned as an optional that holds monostate. Only an empty
    // optional means the value does not fit.
    if (value.is_null()) return std::monostate{};
    if (value.is_boolean()) return value.get<bool>();
    // Has to come before the general number test, which integers pass too: 3 becomes an int and
    // 3.0 a float.
    if (value.is_number_integer()) return value.get<int>();
    if (value.is_number()) return value.get<float>();
    if (value.is_string()) return value.get<std::string>();
    // Stays true only for an array made up of numbers, and the length then decides: [1, 2, 3] is a
    // Vector3 and [1, 0, 0, 1] a Color. An empty array also leaves it true, but matches neither
    // length and ends as nullopt.
    bool numbers = value.is_array();
    for (const auto& element : value) numbers = numbers && element.is_number();
    if (numbers && value.size() == 3)
        return engine::Vector3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
    if (numbers && value.size() == 4)
        return engine::Color(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                             value[3].get<float>());
    return std::nullopt;
}

// Goes by the spelling of the parameter type as the method's type information gives it.
bool IsReferenceType(const std::string& type_name) { return type_name.starts_with("ref<"); }

// A JSON value as a method's argument: an object path for a reference parameter, else by its kind.
engine::Arg ToArg(const Json& value, const std::string& parameter_type, const engine::World& world) {
    // Only strings and nulls are taken as references. The same string passed to a parameter of
    // another type stays plain text.
    if (IsReferenceType(parameter_type) && (value.is_string() || value.is_null())) {
        engine::Entity* entity = PathReferenceCodec(world).ReadReference(value);
        // The path may lead to an object or to a component, and the Ref has to be of the matching
        // kind. When the entity is null both casts give null, and the argument is an empty
        // component reference.
        if (auto* object = dynamic_cast<engine::SceneObject*>(entity)) return engine::Ref<engine::SceneObject>(object);
        return engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(entity));
    }
    if (const std::optional<engine::Arg> plain = PlainArg(value)) return *plain;
    // Literals were already checked in MakeCall, so it is a captured value, such as an object or a
    // two-number array, that ends here.
    throw ScriptFailure(kArgKinds + value.dump());
}

// The reverse of ToArg, applied to a method's result so that it can be compared or captured like a
// field's value.
Json FromArg(const engine::Arg& arg, const engine::World& world) {
    const PathReferenceCodec codec(world);
    return std::visit(
        [&](const auto& value) -> Json {
            using V = std::decay_t<decltype(value)>;
            // The choice is made at compile time, so no FieldCodec is needed for monostate. A
            // method that returns nothing gives null.
            if constexpr (std::is_same_v<V, std::monostate>) {
                return nullptr;
            } else {
                return engine::FieldCodec<V>::Write(value, codec);
            }
        },
        arg);
}

// Empty when the count fits.
std::string ArgCountProblem(const engine::TypeInfo& type, const engine::MethodInfo& method, size_t given) {
    // Returns text instead of throwing because the two callers need different errors: MakeCall a
    // ScriptSyntaxError while parsing, Invoke a ScriptFailure while running.
    if (method.parameter_types.size() == given) return {};
    return type.name + "." + method.name + " takes " + std::to_string(method.parameter_types.size()) +
           " argument(s), given " + std::to_string(given);
}

// What a call does with the method's result or its exception.
struct CallOutcome {
    // At most one of the three is set, as ParseCallOutcome takes a single branch. With none set
    // the method only has to return, and its result is dropped.
    std::optional<Comparison> result;      // `<op> <json>`
    std::optional<std::string> capture;    // `-> $name`
    std::optional<std::string> error;      // `expect-error "text"`
};

CallOutcome ParseCallOutcome(const std::vector<std::string>& args, size_t index) {
    CallOutcome outcome;
    // Nothing after the arguments is a valid call with an empty outcome; it also keeps args[index]
    // below in range.
    if (index == args.size()) return outcome;
    if (args[index] == "->") {
        // Requires exactly one word after the arrow, and does so before that word is read. In
        // `call Root:Door Key -> $k` index is 2, so there must be 4 words.
        ExpectArgCount(args, index + 2, index + 2);
        outcome.capture = CaptureName(args[index + 1]);
    } else if (args[index] == "expect-error") {
        ExpectArgCount(args, index + 2, index + 2);
        outcome.error = QuotedText(args[index + 1]);
    } else {
        // index is a local copy here; it moves past the comparison so that the next line can
        // refuse extra words.
        outcome.result = ParseComparison(args, index);
        ExpectArgCount(args, index, index);
    }
    return outcome;
}

// Runs the method; returns its result, or throws ScriptFailure when it throws unexpectedly or not as expected.
Json Invoke(const engine::MethodInfo& method, engine::Component& component, const std::vector<ScriptValue>& values,
            const CallOutcome& outcome, ScriptContext& context) {
    const std::string name = component.Type().name + "." + method.name;
    // Checked before the arguments are converted, since the loop below reads parameter_types at
    // the index of each value. For a bare object this is the first time the count is checked.
    const std::string problem = ArgCountProblem(component.Type(), method, values.size());
    if (!problem.empty()) throw ScriptFailure(problem);
    std::vector<engine::Arg> call_args;
    // Arguments are converted outside the block that runs the method, so a path that cannot be
    // resolved fails the step and cannot pass for the error that expect-error waits for.
    try {
        for (size_t i = 0; i < values.size(); ++i)
            call_args.push_back(ToArg(values[i].Get(context), method.parameter_types[i], context.world));
    } catch (const engine::FieldError& error) {
        throw ScriptFailure(name + ": " + error.what());
    }
    engine::Arg result;
    try {
        result = method.invoke(component, call_args);
    } catch (const std::exception& error) {
        if (!outcome.error) throw ScriptFailure(name + " threw: " + error.what());
        // The whole message has to be equal; a part of it is not enough.
        if (error.what() != *outcome.error)
            throw ScriptFailure("expected " + name + " to throw " + Json(*outcome.error).dump() + ", it threw " +
                                Json(std::string(error.what())).dump());
        // The expected error was thrown, so there is no result. The null is never compared or
        // captured, because an outcome with an error has neither of those.
        return nullptr;
    }
    if (outcome.error) throw ScriptFailure("expected " + name + " to throw " + Json(*outcome.error).dump() + ", it returned");
    return FromArg(result, context.world);
}

// On a typed target the component's method; on a bare object every component that answers.
// Arguments run up to a result check (`== 3`), a capture (`-> $item`) or `expect-error "text"`.
ScriptAction MakeCall(const std::vector<std::string>& args) {
    // Eight words are a target, a method, four arguments and a two-word outcome.
    ExpectArgCount(args, 2, 8);
    const ScriptTarget target = ScriptTarget::Parse(args[0]);
    const std::string method = args[1];
    std::vector<ScriptValue> values;
    size_t index = 2;
    // Stops at the first word that begins an outcome and leaves index on it for ParseCallOutcome.
    for (; index < args.size() && args[index] != "->" && args[index] != "expect-error"; ++index) {
        if (IsComparisonWord(args[index])) break;
        values.push_back(ScriptValue::Parse(args[index]));
        // A literal can be judged now. A capture has no value yet, so ToArg judges it when the
        // call runs.
        if (!values.back().IsCapture() && !PlainArg(values.back().Literal()))
            throw ScriptSyntaxError(kArgKinds + values.back().Literal().dump());
    }
    if (values.size() > 4) throw ScriptSyntaxError("a call takes at most four arguments");
    const CallOutcome outcome = ParseCallOutcome(args, index);
    // With a type given, the method's name and argument count are checked before the script runs.
    // A bare object has to be looked up in the world first, so the same checks wait for the
    // action.
    if (target.type != nullptr) {
        const engine::MethodInfo* info = target.type->FindMethod(method);
        if (info == nullptr) throw ScriptSyntaxError(target.type->name + " has no method '" + method + "'");
        const std::string problem = ArgCountProblem(*target.type, *info, values.size());
        if (!problem.empty()) throw ScriptSyntaxError(problem);
    }
    // Several components of a bare object may answer, which would leave no single result to
    // compare or capture. An expect-error is still allowed there, and then each receiver called
    // has to throw that message.
    if ((outcome.result || outcome.capture) && target.type == nullptr)
        throw ScriptSyntaxError("a call with a result names its component (Root/Child:Door)");
    return [target, method, values, outcome](ScriptContext& context) {
        // Collected before the first call, so the object's component list is not being walked
        // while the methods run.
        std::vector<engine::Component*> receivers;
        if (target.type != nullptr) {
            receivers.push_back(&target.FindComponent(context.world));
        } else {
            for (const auto& component : target.FindObject(context.world).Components())
                if (component->Type().FindMethod(method) != nullptr) receivers.push_back(component.get());
            // A method that nobody answers is a failure; otherwise a misspelt name on a bare
            // object would pass without calling anything.
            if (receivers.empty())
                throw ScriptFailure("no component of '" + target.object_path + "' answers '" + method + "'");
        }
        for (engine::Component* receiver : receivers) {
            // The method is looked up again on the receiver's own type. A failure in one receiver
            // ends the step, and those after it are not called.
            const Json result = Invoke(*receiver->Type().FindMethod(method), *receiver, values, outcome, context);
            if (outcome.result) outcome.result->Expect(result, context);
            if (outcome.capture) (*context.captures)[*outcome.capture] = result;
        }
        return StepStatus::Done;
    };
}

ScriptAction MakeExpectCount(const std::vector<std::string>& args) {
    ExpectArgCount(args, 3, 3);
    const std::string type_word = PlainWord(args[0]);
    // The leading colon makes FromText read the word as a type with no object path: `Enemy`
    // becomes `:Enemy`. FromText refuses unknown types, so target.type is not null when the action
    // uses it.
    const ScriptTarget target = ScriptTarget::FromText(type_word.starts_with(':') ? type_word : ":" + type_word);
    size_t index = 1;
    const Comparison comparison = ParseComparison(args, index);
    // A count can only be compared with an integer, so 2.5 is refused here. A `$name` is let
    // through because its value is not known until the step runs.
    if (comparison.capture.empty() && !comparison.expected.is_number_integer())
        throw ScriptSyntaxError("expected a whole number, found " + comparison.expected.dump());
    return [target, comparison](ScriptContext& context) {
        comparison.Expect(ComponentsOfType(context.world, *target.type).size(), context);
        return StepStatus::Done;
    };
}

ScriptAction MakeDump(const std::vector<std::string>& args) {
    ExpectArgCount(args, 1, 1);
    const std::string name = PlainWord(args[0]);
    return [name](ScriptContext& context) {
        // Writes the state as it is when the step runs; a second dump to the same name goes to the
        // same path.
        WriteStateDump(context.world, DataFilePath(name));
        return StepStatus::Done;
    };
}

}  // namespace

void RegisterStateSteps() {
    RegisterScriptStep("set", "set <target>.<field> = <json>", MakeSet);
    RegisterScriptStep("check", "check <target>.<field> <op> <json> [within <tolerance>]", MakeCheck);
    RegisterScriptStep("capture", "capture <target>.<field> -> $name", MakeCapture);
    RegisterScriptStep("call",
                       "call <target> <Method> [<json>|$name ... up to four] [<op> <json> | -> $name | "
                       "expect-error \"text\"]",
                       MakeCall);
    RegisterScriptStep("expect-count", "expect-count <Type> <op> <count>", MakeExpectCount);
    RegisterScriptStep("dump", "dump <file>", MakeDump);
}

}  // namespace app
