// Steps on reflected state: set, check, call, expect-count, dump.
#include <vector>

#include "app/script/object_paths.h"
#include "app/script/script_step.h"
#include "app/script/script_targets.h"
#include "app/script/script_tokens.h"
#include "app/script/state_dump.h"
#include "app/script/value_compare.h"

namespace app {
namespace {

ScriptAction MakeSet(const std::vector<std::string>& args) {
    ExpectArgCount(args, 3, 3);
    const ScriptField field = ScriptField::Parse(args[0]);
    if (args[1] != "=") throw ScriptSyntaxError("expected =, found " + args[1]);
    const Json value = ParseJsonWord(args[2]);
    return [field, value](ScriptContext& context) {
        field.Write(context.world, value);
        return StepStatus::Done;
    };
}

ScriptAction MakeCheck(const std::vector<std::string>& args) {
    ExpectArgCount(args, 3, 5);
    const ScriptField field = ScriptField::Parse(args[0]);
    size_t index = 1;
    const Comparison comparison = ParseComparison(args, index);
    ExpectArgCount(args, index, index);
    return [field, comparison](ScriptContext& context) {
        const Json actual = field.Read(context.world);
        if (!comparison.Holds(actual)) throw ScriptFailure(comparison.Describe(actual));
        return StepStatus::Done;
    };
}

engine::Arg ToArg(const Json& value) {
    if (value.is_null()) return std::monostate{};
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return value.get<int>();
    if (value.is_number()) return value.get<float>();
    if (value.is_string()) return value.get<std::string>();
    bool numbers = value.is_array();
    for (const auto& element : value) numbers = numbers && element.is_number();
    if (numbers && value.size() == 3)
        return engine::Vector3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
    if (numbers && value.size() == 4)
        return engine::Color(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                             value[3].get<float>());
    throw ScriptSyntaxError("a call argument is null, a bool, a number, a string, [x, y, z] or [r, g, b, a], found " +
                            value.dump());
}

// Empty when the count fits.
std::string ArgCountProblem(const engine::TypeInfo& type, const engine::MethodInfo& method, size_t given) {
    if (method.parameter_types.size() == given) return {};
    return type.name + "." + method.name + " takes " + std::to_string(method.parameter_types.size()) +
           " argument(s), given " + std::to_string(given);
}

void Invoke(const engine::MethodInfo& method, engine::Component& component, const std::vector<engine::Arg>& call_args) {
    const std::string problem = ArgCountProblem(component.Type(), method, call_args.size());
    if (!problem.empty()) throw ScriptFailure(problem);
    try {
        method.invoke(component, call_args);
    } catch (const std::exception& error) {
        throw ScriptFailure(component.Type().name + "." + method.name + " threw: " + error.what());
    }
}

// On a typed target the component's method; on a bare object every component that answers.
ScriptAction MakeCall(const std::vector<std::string>& args) {
    ExpectArgCount(args, 2, 6);
    const ScriptTarget target = ScriptTarget::Parse(args[0]);
    const std::string method = args[1];
    std::vector<engine::Arg> call_args;
    for (size_t i = 2; i < args.size(); ++i) call_args.push_back(ToArg(ParseJsonWord(args[i])));
    if (target.type != nullptr) {
        const engine::MethodInfo* info = target.type->FindMethod(method);
        if (info == nullptr) throw ScriptSyntaxError(target.type->name + " has no method '" + method + "'");
        const std::string problem = ArgCountProblem(*target.type, *info, call_args.size());
        if (!problem.empty()) throw ScriptSyntaxError(problem);
    }
    return [target, method, call_args](ScriptContext& context) {
        std::vector<engine::Component*> receivers;
        if (target.type != nullptr) {
            receivers.push_back(&target.FindComponent(context.world));
        } else {
            for (const auto& component : target.FindObject(context.world).Components())
                if (component->Type().FindMethod(method) != nullptr) receivers.push_back(component.get());
            if (receivers.empty())
                throw ScriptFailure("no component of '" + target.object_path + "' answers '" + method + "'");
        }
        for (engine::Component* receiver : receivers)
            Invoke(*receiver->Type().FindMethod(method), *receiver, call_args);
        return StepStatus::Done;
    };
}

ScriptAction MakeExpectCount(const std::vector<std::string>& args) {
    ExpectArgCount(args, 3, 3);
    const std::string type_word = PlainWord(args[0]);
    const ScriptTarget target = ScriptTarget::FromText(type_word.starts_with(':') ? type_word : ":" + type_word);
    size_t index = 1;
    const Comparison comparison = ParseComparison(args, index);
    if (!comparison.expected.is_number_integer())
        throw ScriptSyntaxError("expected a whole number, found " + comparison.expected.dump());
    return [target, comparison](ScriptContext& context) {
        const Json count = ComponentsOfType(context.world, *target.type).size();
        if (!comparison.Holds(count)) throw ScriptFailure(comparison.Describe(count));
        return StepStatus::Done;
    };
}

ScriptAction MakeDump(const std::vector<std::string>& args) {
    ExpectArgCount(args, 1, 1);
    const std::string name = PlainWord(args[0]);
    return [name](ScriptContext& context) {
        WriteStateDump(context.world, DataFilePath(name));
        return StepStatus::Done;
    };
}

const bool registered =
    RegisterScriptStep("set", "set <target>.<field> = <json>", MakeSet) &&
    RegisterScriptStep("check", "check <target>.<field> <op> <json> [within <tolerance>]", MakeCheck) &&
    RegisterScriptStep("call", "call <target> <Method> [<json> ... up to four]", MakeCall) &&
    RegisterScriptStep("expect-count", "expect-count <Type> <op> <count>", MakeExpectCount) &&
    RegisterScriptStep("dump", "dump <file>", MakeDump);

}  // namespace
}  // namespace app
