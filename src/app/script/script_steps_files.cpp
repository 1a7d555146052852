// Steps on what the game wrote: check-file, check-json, check-pref.
#include <optional>

#include "app/script/script_step.h"
#include "app/script/script_tokens.h"
#include "app/script/value_compare.h"
#include "engine/persistence/file_io.h"
#include "engine/persistence/preferences.h"

namespace app {
namespace {

ScriptAction MakeCheckFile(const std::vector<std::string>& args) {
    ExpectArgCount(args, 2, 3);
    const std::string name = PlainWord(args[0]);
    if (args.size() == 2) {
        if (args[1] != "exists" && args[1] != "missing")
            throw ScriptSyntaxError("expected exists, missing or == \"text\", found " + args[1]);
        const bool want = args[1] == "exists";
        return [name, want](ScriptContext&) {
            const bool found = engine::FileExists(DataFilePath(name));
            if (found != want) throw ScriptFailure(name + (found ? " exists" : " is missing"));
            return StepStatus::Done;
        };
    }
    if (args[1] != "==") throw ScriptSyntaxError("expected ==, found " + args[1]);
    const Json expected = QuotedText(args[2]);
    return [name, expected](ScriptContext&) {
        const std::optional<std::string> text = engine::TryReadTextFile(DataFilePath(name));
        if (!text) throw ScriptFailure("expected " + expected.dump() + ", found no file " + name);
        if (*text != expected.get<std::string>())
            throw ScriptFailure("expected " + expected.dump() + ", found " + Json(*text).dump());
        return StepStatus::Done;
    };
}

ScriptAction MakeCheckJson(const std::vector<std::string>& args) {
    ExpectArgCount(args, 4, 6);
    const std::string name = PlainWord(args[0]);
    engine::Json::json_pointer pointer;
    try {
        pointer = engine::Json::json_pointer(PlainWord(args[1]));
    } catch (const engine::Json::exception&) {
        throw ScriptSyntaxError("expected a JSON pointer such as /slots/0/name, found " + args[1]);
    }
    size_t index = 2;
    const Comparison comparison = ParseComparison(args, index);
    ExpectArgCount(args, index, index);
    return [name, pointer, comparison](ScriptContext&) {
        const std::optional<std::string> text = engine::TryReadTextFile(DataFilePath(name));
        if (!text) throw ScriptFailure("no file " + name);
        const Json document = Json::parse(*text, nullptr, false);
        if (document.is_discarded()) throw ScriptFailure(name + " is not JSON");
        if (!document.contains(pointer)) throw ScriptFailure(name + " has no " + pointer.to_string());
        const Json& actual = document.at(pointer);
        if (!comparison.Holds(actual)) throw ScriptFailure(comparison.Describe(actual));
        return StepStatus::Done;
    };
}

// Typed reads give the default for a missing key, so presence is checked first.
ScriptAction MakeCheckPref(const std::vector<std::string>& args) {
    ExpectArgCount(args, 2, 6);
    if (args.size() == 2) {
        const std::string key = PlainWord(args[0]);
        if (args[1] != "exists" && args[1] != "missing")
            throw ScriptSyntaxError("expected exists or missing, found " + args[1]);
        const bool want = args[1] == "exists";
        return [key, want](ScriptContext&) {
            const bool found = engine::Preferences::Instance().HasKey(key);
            if (found != want) throw ScriptFailure("preference " + key + (found ? " exists" : " is missing"));
            return StepStatus::Done;
        };
    }
    const std::string kind = args[0];
    if (kind != "int" && kind != "float" && kind != "string")
        throw ScriptSyntaxError("expected int, float or string, found " + kind);
    const std::string key = PlainWord(args[1]);
    size_t index = 2;
    const Comparison comparison = ParseComparison(args, index);
    ExpectArgCount(args, index, index);
    const bool text_value = comparison.expected.is_string();
    if (text_value != (kind == "string"))
        throw ScriptSyntaxError("a " + kind + " preference cannot be " + comparison.expected.dump());
    return [kind, key, comparison](ScriptContext&) {
        const engine::Preferences& preferences = engine::Preferences::Instance();
        if (!preferences.HasKey(key)) throw ScriptFailure(comparison.Expectation() + ", found no preference " + key);
        const Json actual = kind == "int"     ? Json(preferences.GetInt(key))
                            : kind == "float" ? Json(preferences.GetFloat(key))
                                              : Json(preferences.GetString(key));
        if (!comparison.Holds(actual)) throw ScriptFailure(comparison.Describe(actual));
        return StepStatus::Done;
    };
}

}  // namespace

void RegisterFileSteps() {
    RegisterScriptStep("check-file", "check-file <name> == \"text\" | check-file <name> exists|missing", MakeCheckFile);
    RegisterScriptStep("check-json", "check-json <name> <json pointer> <op> <json> [within <tolerance>]", MakeCheckJson);
    RegisterScriptStep("check-pref", "check-pref int|float|string <key> <op> <json> | check-pref <key> exists|missing", MakeCheckPref);
}

}  // namespace app
