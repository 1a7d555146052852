/*
 * Holds a step's value as either literal JSON or the name of a capture, and looks the capture up
 * when the step needs it. Parse decides which of the two it is; Get returns the literal or
 * searches the captures in the context. An empty capture_ marks a literal.
 */
#include "app/script/script_value.h"

#include <cctype>

#include "app/script/script_step.h"
#include "app/script/script_tokens.h"

namespace app {

bool IsCaptureWord(const std::string& word) {
    // A lone $ is no name. A word such as $a-b fails the loop below, so Parse hands it to the JSON
    // reader, which rejects it.
    if (word.size() < 2 || word.front() != '$') return false;
    for (size_t i = 1; i < word.size(); ++i)
        if (std::isalnum(static_cast<unsigned char>(word[i])) == 0 && word[i] != '_') return false;
    return true;
}

std::string CaptureName(const std::string& word) {
    if (!IsCaptureWord(word)) throw ScriptSyntaxError("expected a capture name such as $count, found " + word);
    return word;
}

ScriptValue ScriptValue::Parse(const std::string& word) {
    ScriptValue value;
    if (IsCaptureWord(word)) {
        value.capture_ = word;
    } else {
        value.literal_ = ParseJsonWord(word);
    }
    return value;
}

ScriptValue ScriptValue::Of(Json literal) {
    ScriptValue value;
    value.literal_ = std::move(literal);
    return value;
}

Json ScriptValue::Get(const ScriptContext& context) const {
    if (!IsCapture()) return literal_;
    // A context without a capture map fails the same way as an unknown name.
    if (context.captures != nullptr)
        if (const auto found = context.captures->find(capture_); found != context.captures->end()) return found->second;
    throw ScriptFailure(capture_ + " was never captured");
}

}  // namespace app
