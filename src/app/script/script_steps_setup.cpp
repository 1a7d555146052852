// Steps that prepare what the game will read: write-file, delete-file, set-pref, delete-pref.
// The script starts while scene 0 is showing, before the hub reads its save and
// preferences, so a session can start from a given save, a damaged one or odd settings.
#include "app/script/script_step.h"
#include "app/script/script_tokens.h"
#include "engine/persistence/file_io.h"
#include "engine/persistence/preferences.h"

namespace app {
namespace {

// The words are checked and copied when the action is made; the path is worked out and the file
// written only when the step runs.
ScriptAction MakeWriteFile(const std::vector<std::string>& args) {
    ExpectArgCount(args, 2, 2);
    const std::string name = PlainWord(args[0]);
    const std::string text = QuotedText(args[1]);
    return [name, text](ScriptContext&) {
        try {
            engine::WriteTextFileAtomic(DataFilePath(name), text);
        } catch (const engine::FileError& error) {
            // Turned into a ScriptFailure, the error the other steps use for something that goes
            // wrong while the script runs.
            throw ScriptFailure(error.what());
        }
        return StepStatus::Done;
    };
}

ScriptAction MakeDeleteFile(const std::vector<std::string>& args) {
    ExpectArgCount(args, 1, 1);
    const std::string name = PlainWord(args[0]);
    // Done as soon as the call returns; the step does not report whether there was a file to
    // delete.
    return [name](ScriptContext&) {
        engine::DeleteFile(DataFilePath(name));
        return StepStatus::Done;
    };
}

ScriptAction MakeSetPref(const std::vector<std::string>& args) {
    ExpectArgCount(args, 3, 3);
    const std::string kind = args[0];
    const std::string key = PlainWord(args[1]);
    const Json value = ParseJsonWord(args[2]);
    // An int needs a JSON integer, while a float takes either kind of number. So `float volume 1`
    // is accepted and stored as 1.0, but `int lives 1.5` is refused, and so is `int lives 1.0`,
    // which JSON reads as a float.
    const bool fits = (kind == "int" && value.is_number_integer()) || (kind == "float" && value.is_number()) ||
                      (kind == "string" && value.is_string());
    // An unknown kind also leaves fits false, so it is tested first to get the message that names
    // the kind.
    if (kind != "int" && kind != "float" && kind != "string")
        throw ScriptSyntaxError("expected int, float or string, found " + kind);
    if (!fits) throw ScriptSyntaxError("a " + kind + " preference cannot be " + value.dump());
    return [kind, key, value](ScriptContext&) {
        engine::Preferences& preferences = engine::Preferences::Instance();
        // The type has already been checked against the kind, so these conversions match the
        // value. Exactly one of the three branches runs, because no other kind gets past parsing.
        if (kind == "int") preferences.SetInt(key, value.get<int>());
        if (kind == "float") preferences.SetFloat(key, value.get<float>());
        if (kind == "string") preferences.SetString(key, value.get<std::string>());
        return StepStatus::Done;
    };
}

ScriptAction MakeDeletePref(const std::vector<std::string>& args) {
    ExpectArgCount(args, 1, 1);
    const std::string key = PlainWord(args[0]);
    return [key](ScriptContext&) {
        // Preferences are reached through the shared instance when the step runs, as in set-pref,
        // so steps take effect in script order.
        engine::Preferences::Instance().DeleteKey(key);
        return StepStatus::Done;
    };
}

}  // namespace

void RegisterSetupSteps() {
    RegisterScriptStep("write-file", "write-file <name> \"text\"", MakeWriteFile);
    RegisterScriptStep("delete-file", "delete-file <name>", MakeDeleteFile);
    RegisterScriptStep("set-pref", "set-pref int|float|string <key> <json>", MakeSetPref);
    RegisterScriptStep("delete-pref", "delete-pref <key>", MakeDeletePref);
}

}  // namespace app
