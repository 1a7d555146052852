#pragma once
// A value in a step: JSON as written, or `$name`, a value captured by an
// earlier step (`capture`, or `call ... -> $name`).
#include <map>
#include <string>

#include "engine/core/type_info.h"

namespace app {

using engine::Json;

struct ScriptContext;

// Values captured so far, by name with the `$`.
using ScriptCaptures = std::map<std::string, Json, std::less<>>;

// "$name": a `$` and then letters, digits or `_`.
bool IsCaptureWord(const std::string& word);
// Throws ScriptSyntaxError unless the word is a capture name.
std::string CaptureName(const std::string& word);

class ScriptValue {
public:
    // A capture name or a JSON word; throws ScriptSyntaxError naming the word.
    static ScriptValue Parse(const std::string& word);
    static ScriptValue Of(Json literal);

    bool IsCapture() const { return !capture_.empty(); }
    // The JSON as written; null for a capture.
    const Json& Literal() const { return literal_; }
    // Throws ScriptFailure for a capture that was never set.
    Json Get(const ScriptContext& context) const;

private:
    Json literal_;
    std::string capture_;
};

}  // namespace app
