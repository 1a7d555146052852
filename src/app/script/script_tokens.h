#pragma once
// Splits one script line into words. A word is a run of non-blank characters,
// a quoted JSON string, or a bracketed JSON array / object (which may hold
// blanks). A '#' that starts a word begins a comment to the end of the line.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/type_info.h"

namespace app {

using engine::Json;

class ScriptSyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ScriptSyntaxError for an unterminated string or bracket.
std::vector<std::string> SplitScriptLine(std::string_view line);

// A word read as JSON ("2.5", "true", "[1, 2]", "\"text\""); throws ScriptSyntaxError naming the word.
Json ParseJsonWord(const std::string& word);
// A quoted word decoded; throws ScriptSyntaxError for any other word.
std::string QuotedText(const std::string& word);
// A quoted word decoded; any other word as written (object paths are quoted to hold blanks).
std::string PlainWord(const std::string& word);

}  // namespace app
