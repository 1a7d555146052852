// Steps on the log: check-log, clear-log.
#include <optional>

#include "app/script/script_step.h"
#include "app/script/script_tokens.h"

namespace app {
namespace {

std::optional<engine::LogLevel> LevelNamed(const std::string& word) {
    if (word == "info") return engine::LogLevel::Info;
    if (word == "warning") return engine::LogLevel::Warning;
    if (word == "error") return engine::LogLevel::Error;
    return std::nullopt;
}

// A whole line, exactly as logged, at the level if one is named.
ScriptAction MakeCheckLog(const std::vector<std::string>& args) {
    ExpectArgCount(args, 1, 2);
    std::optional<engine::LogLevel> level;
    if (args.size() == 2) {
        level = LevelNamed(args[0]);
        if (!level) throw ScriptSyntaxError("expected info, warning or error, found " + args[0]);
    }
    return [level, line = QuotedText(args.back())](ScriptContext& context) {
        for (const engine::LogEntry& entry : context.log.Entries())
            if (entry.text == line && (!level || entry.level == *level)) return StepStatus::Done;
        const std::string wanted = level ? std::string(engine::LogLevelName(*level)) + " line " : "line ";
        throw ScriptFailure("expected " + wanted + Json(line).dump() + ", found none among " +
                            std::to_string(context.log.Entries().size()) +
                            " lines since the start or the last clear-log");
    };
}

ScriptAction MakeClearLog(const std::vector<std::string>& args) {
    ExpectArgCount(args, 0, 0);
    return [](ScriptContext& context) {
        context.log.Clear();
        return StepStatus::Done;
    };
}

}  // namespace

void RegisterLogSteps() {
    RegisterScriptStep("check-log", "check-log [info|warning|error] \"text\"", MakeCheckLog);
    RegisterScriptStep("clear-log", "clear-log", MakeClearLog);
}

}  // namespace app
