/*
 * Turns the whole source into runnable steps in one pass, collecting the errors of all bad lines
 * before it throws. Each line is split into words, its first word is looked up among the
 * registered verbs, and that verb's factory checks the rest and returns the action. The set of
 * captured names is carried down the lines in source order. Verbs must be registered first, or
 * their lines are reported as unknown steps.
 */
#include "app/script/script_parser.h"

#include <set>

#include "app/script/script_tokens.h"

namespace app {
namespace {

// The carriage return counts as a blank here, so a line ending in CR LF does not put one in the
// middle of an error message.
std::string Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// The words of the line, without its comment, for messages.
std::string StepText(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

ScriptStep ParseLine(int number, std::string_view line) {
    ScriptStep step;
    step.line = number;
    std::vector<std::string> words = SplitScriptLine(line);
    step.text = StepText(words);
    // The empty verb left here is how ParseScript tells a blank line from a step and drops it.
    if (words.empty()) return step;
    step.verb = words.front();
    step.args.assign(words.begin() + 1, words.end());
    const ScriptVerb* verb = FindScriptStep(step.verb);
    if (verb == nullptr) throw ScriptSyntaxError("unknown step '" + step.verb + "'");
    try {
        step.action = verb->factory(step.args);
    } catch (const ScriptSyntaxError& error) {
        throw ScriptSyntaxError(std::string(error.what()) + " (usage: " + verb->usage + ")");
    }
    return step;
}

// A `$name` must be set by an earlier line (the word after `->`) before it is used.
void CheckCaptures(const ScriptStep& step, std::set<std::string, std::less<>>& captured) {
    for (size_t i = 0; i < step.args.size(); ++i) {
        const bool defines = i > 0 && step.args[i - 1] == "->";
        if (IsCaptureWord(step.args[i]) && !defines && !captured.contains(step.args[i]))
            throw ScriptSyntaxError(step.args[i] + " is used before a step captures it");
    }
    // Names are added only after the words are checked, so a step cannot read the name it captures
    // itself.
    for (size_t i = 0; i + 1 < step.args.size(); ++i)
        if (step.args[i] == "->") captured.insert(step.args[i + 1]);
}

}  // namespace

std::vector<ScriptStep> ParseScript(std::string_view source) {
    std::vector<ScriptStep> steps;
    std::set<std::string, std::less<>> captured;
    std::string errors;
    int number = 0;
    while (true) {
        ++number;
        const size_t end = source.find('\n');
        const std::string_view line = source.substr(0, end);
        source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
        try {
            ScriptStep step = ParseLine(number, line);
            CheckCaptures(step, captured);
            if (!step.verb.empty()) steps.push_back(std::move(step));
        } catch (const std::exception& error) {
            if (!errors.empty()) errors += '\n';
            errors += "line " + std::to_string(number) + ": " + Trimmed(line) + ": " + error.what();
        }
        // Tested after the line is handled, so a last line without a newline is still read.
        if (end == std::string_view::npos) break;
    }
    if (!errors.empty()) throw ScriptSyntaxError(errors);
    return steps;
}

}  // namespace app
