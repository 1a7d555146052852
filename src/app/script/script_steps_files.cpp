// Steps on what the game wrote: check-file, check-json, check-json-layout, check-pref.
#include <optional>

#include "app/script/script_step.h"
#include "app/script/script_tokens.h"
#include "app/script/value_compare.h"
#include "engine/persistence/file_io.h"
#include "engine/persistence/preferences.h"

namespace app {
namespace {

Json ReadJsonFile(const std::filesystem::path& path, const std::string& name) {
    const std::optional<std::string> text = engine::TryReadTextFile(path);
    if (!text) throw ScriptFailure("no file " + name);
    // The last argument turns a parse error into a discarded value instead of an exception, so the
    // failure can name the file.
    const Json document = Json::parse(*text, nullptr, false);
    if (document.is_discarded()) throw ScriptFailure(name + " is not JSON");
    return document;
}

ScriptAction MakeCheckFile(const std::vector<std::string>& args) {
    ExpectArgCount(args, 2, 3);
    const std::string name = PlainWord(args[0]);
    // The word count picks the form: two words ask about presence, three compare the text.
    if (args.size() == 2) {
        if (args[1] != "exists" && args[1] != "missing")
            throw ScriptSyntaxError("expected exists, missing or == \"text\", found " + args[1]);
        const bool want = args[1] == "exists";
        // The action keeps its own copies of the words and looks the file up when the step runs.
        // It either passes or throws and never waits, so a file that appears a frame later still
        // fails the step.
        return [name, want](ScriptContext&) {
            const bool found = engine::FileExists(DataFilePath(name));
            if (found != want) throw ScriptFailure(name + (found ? " exists" : " is missing"));
            return StepStatus::Done;
        };
    }
    if (args[1] != "==") throw ScriptSyntaxError("expected ==, found " + args[1]);
    // Held as JSON so that dump() shows it quoted and escaped in messages, which makes newlines
    // and trailing blanks visible.
    const Json expected = QuotedText(args[2]);
    return [name, expected](ScriptContext&) {
        const std::optional<std::string> text = engine::TryReadTextFile(DataFilePath(name));
        if (!text) throw ScriptFailure("expected " + expected.dump() + ", found no file " + name);
        // The whole text must match exactly, including a newline at the end.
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
        // Built while the script is read, so a pointer such as slots/0 without its leading slash
        // is a syntax error and not a failure in the middle of a run.
        pointer = engine::Json::json_pointer(PlainWord(args[1]));
    } catch (const engine::Json::exception&) {
        throw ScriptSyntaxError("expected a JSON pointer such as /slots/0/name, found " + args[1]);
    }
    size_t index = 2;
    const Comparison comparison = ParseComparison(args, index);
    // ParseComparison moves index past the words it used. Equal limits then reject whatever is
    // left over.
    ExpectArgCount(args, index, index);
    return [name, pointer, comparison](ScriptContext& context) {
        const Json document = ReadJsonFile(DataFilePath(name), name);
        // Checked before at(), which would throw the library's own error without the file's name.
        if (!document.contains(pointer)) throw ScriptFailure(name + " has no " + pointer.to_string());
        comparison.Expect(document.at(pointer), context);
        return StepStatus::Done;
    };
}

// The kind of a JSON value as a layout sees it: integers and floats differ.
std::string KindOf(const Json& value) {
    // Covers signed and unsigned numbers alike, so 1 and -1 are the same kind while 1.0 is a
    // float.
    if (value.is_number_integer()) return "an integer";
    if (value.is_number_float()) return "a float";
    if (value.is_string()) return "a string";
    if (value.is_boolean()) return "a bool";
    if (value.is_null()) return "null";
    return value.is_array() ? "an array" : "an object";
}

// Empty when `actual` has the reference's layout: the same kinds, key names in
// the same order and array lengths at every level; else where they part.
std::string LayoutDifference(const Json& actual, const Json& reference, const std::string& at) {
    // The path grows by one key or index per level and starts empty, so the root is shown as a
    // slash. Values of the same kind are not compared: 3 against 7 is no difference.
    const std::string where = at.empty() ? "/" : at;
    if (KindOf(actual) != KindOf(reference))
        return where + " is " + KindOf(actual) + " (" + actual.dump() + "), expected " + KindOf(reference);
    if (actual.is_object()) {
        auto mine = actual.items().begin();
        // Both objects are walked side by side. With reference keys a, b and actual keys a, c, the
        // second turn reports "c" where "b" is expected; with only a in the file, it reports that
        // "b" is lacking.
        for (const auto& [key, value] : reference.items()) {
            if (mine == actual.items().end()) return where + " lacks \"" + key + "\"";
            if (mine.key() != key) return where + " has \"" + mine.key() + "\" where \"" + key + "\" is expected";
            const std::string inner = LayoutDifference(mine.value(), value, at + "/" + key);
            if (!inner.empty()) return inner;
            ++mine;
        }
        // The reference's keys have all matched by now, so a key still left in the file is one too
        // many.
        if (mine != actual.items().end()) return where + " has an extra \"" + mine.key() + "\"";
    }
    if (actual.is_array()) {
        // Lengths are compared first, which also keeps reference[i] in range in the loop below.
        if (actual.size() != reference.size())
            return where + " has " + std::to_string(actual.size()) + " elements, expected " +
                   std::to_string(reference.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            const std::string inner = LayoutDifference(actual[i], reference[i], at + "/" + std::to_string(i));
            if (!inner.empty()) return inner;
        }
    }
    return {};
}

// The offset of the first blank outside a string; npos for none.
size_t FirstBlank(const std::string& text) {
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string && c == '\\') {
            // Steps over the escaped character, so an escaped quote does not end the string. In
            // {"a\"b": 1} the quote at offset 4 is skipped, the one at 6 closes the string, and
            // the blank at 8 is returned.
            ++i;
        } else if (c == '"') {
            in_string = !in_string;
        } else if (!in_string && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            return i;
        }
    }
    return std::string::npos;
}

// The file is compact JSON laid out as the reference file (named from the script's folder).
ScriptAction MakeCheckJsonLayout(const std::vector<std::string>& args) {
    ExpectArgCount(args, 3, 3);
    const std::string name = PlainWord(args[0]);
    if (args[1] != "like") throw ScriptSyntaxError("expected like, found " + args[1]);
    const std::string reference_name = PlainWord(args[2]);
    return [name, reference_name](ScriptContext& context) {
        const std::filesystem::path reference_path = context.script_folder / reference_name;
        // The full path is passed as the name too, so a failure shows where the reference was
        // looked for.
        const Json reference = ReadJsonFile(reference_path, reference_path.string());
        const Json actual = ReadJsonFile(DataFilePath(name), name);
        const std::string difference = LayoutDifference(actual, reference, "");
        if (!difference.empty()) throw ScriptFailure(name + ": " + difference);
        const std::string text = *engine::TryReadTextFile(DataFilePath(name));
        // Parsing drops blanks between tokens, so compactness has to be checked on the raw text. A
        // newline at the end of the file counts as a blank. The reference may be indented, as only
        // its parsed form is used.
        if (const size_t blank = FirstBlank(text); blank != std::string::npos)
            throw ScriptFailure(name + " has a blank at offset " + std::to_string(blank));
        return StepStatus::Done;
    };
}

// Typed reads give the default for a missing key, so presence is checked first.
ScriptAction MakeCheckPref(const std::vector<std::string>& args) {
    ExpectArgCount(args, 2, 6);
    // Two words are the presence form, which takes no kind because nothing is read.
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
    // Catches a mismatch such as check-pref int score == "5" while the script is read. A step that
    // captures the value is exempt from this check.
    if (comparison.capture.empty() && text_value != (kind == "string"))
        throw ScriptSyntaxError("a " + kind + " preference cannot be " + comparison.expected.dump());
    return [kind, key, comparison](ScriptContext& context) {
        const engine::Preferences& preferences = engine::Preferences::Instance();
        if (!preferences.HasKey(key))
            throw ScriptFailure(comparison.Resolved(context).Expectation() + ", found no preference " + key);
        // The kind was checked when the script was read, so the last branch is reached only for
        // string.
        const Json actual = kind == "int"     ? Json(preferences.GetInt(key))
                            : kind == "float" ? Json(preferences.GetFloat(key))
                                              : Json(preferences.GetString(key));
        comparison.Expect(actual, context);
        return StepStatus::Done;
    };
}

}  // namespace

// The usage texts are what the parser appends to a syntax error, so they must follow the forms the
// factories accept. Calling this twice is harmless, since registering a verb again replaces it.
void RegisterFileSteps() {
    RegisterScriptStep("check-file", "check-file <name> == \"text\" | check-file <name> exists|missing", MakeCheckFile);
    RegisterScriptStep("check-json", "check-json <name> <json pointer> <op> <json> [within <tolerance>]", MakeCheckJson);
    RegisterScriptStep("check-json-layout", "check-json-layout <name> like <reference file>", MakeCheckJsonLayout);
    RegisterScriptStep("check-pref", "check-pref int|float|string <key> <op> <json> | check-pref <key> exists|missing", MakeCheckPref);
}

}  // namespace app
