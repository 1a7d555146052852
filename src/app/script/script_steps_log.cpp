// Steps on the log: check-log, check-no-log, clear-log.
#include <optional>
#include <regex>

#include "app/script/script_step.h"
#include "app/script/script_tokens.h"

namespace app {
namespace {

// Words are matched exactly, in lower case; nullopt leaves it to the caller to name the bad word.
std::optional<engine::LogLevel> LevelNamed(const std::string& word) {
    if (word == "info") return engine::LogLevel::Info;
    if (word == "warning") return engine::LogLevel::Warning;
    if (word == "error") return engine::LogLevel::Error;
    return std::nullopt;
}

// `[info|warning|error] [matching] "text"`: a whole line exactly, or a line a
// pattern (ECMAScript) is found in, at the level if one is named.
struct LineFilter {
    std::optional<engine::LogLevel> level;
    std::string text;
    // Set only after `matching`. Its presence is the flag by which Accepts and Text choose between
    // pattern and whole line.
    std::optional<std::regex> pattern;

    // Moves index past each optional word it recognises, so that only the text may remain. For
    // `warning matching "x"` index goes 0, 1, 2 and the count must be 3; for `"x"` it stays 0 and
    // the count must be 1.
    static LineFilter Parse(const std::vector<std::string>& args) {
        ExpectArgCount(args, 1, 3);
        LineFilter filter;
        size_t index = 0;
        // With more than one word, a first word that is neither quoted nor `matching` has to be a
        // level, so a misspelt level is refused rather than ignored.
        if (args.size() > 1 && !args[0].starts_with('"') && args[0] != "matching") {
            filter.level = LevelNamed(args[0]);
            if (!filter.level) throw ScriptSyntaxError("expected info, warning or error, found " + args[0]);
            ++index;
        }
        const bool matching = index + 1 < args.size() && args[index] == "matching";
        if (matching) ++index;
        ExpectArgCount(args, index + 1, index + 1);
        filter.text = QuotedText(args[index]);
        if (matching) {
            try {
                // Compiled once, while the step is parsed, so a bad pattern is a syntax error and
                // not a failure halfway through a run.
                filter.pattern.emplace(filter.text);
            } catch (const std::regex_error& error) {
                throw ScriptSyntaxError("bad pattern " + args[index] + ": " + error.what());
            }
        }
        return filter;
    }

    bool Accepts(const engine::LogEntry& entry) const {
        if (level && entry.level != *level) return false;
        return pattern ? std::regex_search(entry.text, *pattern) : entry.text == text;
    }

    // "warning line matching \"x\"", for messages.
    std::string Text() const {
        const std::string kind = level ? std::string(engine::LogLevelName(*level)) + " line " : "line ";
        return kind + (pattern ? "matching " : "") + Json(text).dump();
    }
};

// Returns the first match in log order. The pointer refers to an entry held by the log, so use it
// before the log changes.
const engine::LogEntry* FindLine(const engine::LogCapture& log, const LineFilter& filter) {
    for (const engine::LogEntry& entry : log.Entries())
        if (filter.Accepts(entry)) return &entry;
    return nullptr;
}

ScriptAction MakeCheckLog(const std::vector<std::string>& args) {
    // The filter is parsed when the action is made. The action itself looks at the log once and
    // does not wait: a line that has not been logged yet is a failure.
    return [filter = LineFilter::Parse(args)](ScriptContext& context) {
        if (FindLine(context.log, filter) != nullptr) return StepStatus::Done;
        throw ScriptFailure("expected " + filter.Text() + ", found none among " +
                            std::to_string(context.log.Entries().size()) +
                            " lines since the start or the last clear-log");
    };
}

ScriptAction MakeCheckNoLog(const std::vector<std::string>& args) {
    return [filter = LineFilter::Parse(args)](ScriptContext& context) {
        if (const engine::LogEntry* found = FindLine(context.log, filter))
            throw ScriptFailure("expected no " + filter.Text() + ", found " + Json(found->text).dump());
        return StepStatus::Done;
    };
}

ScriptAction MakeClearLog(const std::vector<std::string>& args) {
    ExpectArgCount(args, 0, 0);
    return [](ScriptContext& context) {
        // Both checks search whatever the log holds, so clearing it limits them to lines logged
        // after this step.
        context.log.Clear();
        return StepStatus::Done;
    };
}

}  // namespace

void RegisterLogSteps() {
    RegisterScriptStep("check-log", "check-log [info|warning|error] [matching] \"text\"", MakeCheckLog);
    RegisterScriptStep("check-no-log", "check-no-log [info|warning|error] [matching] \"text\"", MakeCheckNoLog);
    RegisterScriptStep("clear-log", "clear-log", MakeClearLog);
}

}  // namespace app
