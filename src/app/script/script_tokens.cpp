/*
 * Cuts a script line into words and decodes single words as JSON or text. SplitScriptLine finds
 * the end of each word with SkipString or SkipBrackets and keeps the quotes and brackets in the
 * word. ParseJsonWord, QuotedText and PlainWord later decode such a word, so they rely on the
 * quotes still being there. Malformed input ends in a ScriptSyntaxError that shows the offending
 * text.
 */
#include "app/script/script_tokens.h"

#include <cctype>

namespace app {
namespace {

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Index just past the closing quote of the string opening at `start`.
size_t SkipString(std::string_view line, size_t start) {
    for (size_t i = start + 1; i < line.size(); ++i) {
        if (line[i] == '\\') {
            // Steps over the escaped character, so the inner quote in "a\"b" does not end the
            // string.
            ++i;
        } else if (line[i] == '"') {
            return i + 1;
        }
    }
    throw ScriptSyntaxError("unterminated string " + std::string(line.substr(start)));
}

// Index just past the bracket that closes the one opening at `start`.
size_t SkipBrackets(std::string_view line, size_t start) {
    // Stack of the brackets still open. For {"a": [1]} it grows to "{[", shrinks to "{" at the ]
    // and is empty at the }, which ends the word.
    std::string open;
    for (size_t i = start; i < line.size();) {
        const char c = line[i];
        if (c == '"') {
            // Brackets inside a string are text and must not touch the stack.
            i = SkipString(line, i);
            continue;
        }
        if (c == '[' || c == '{') open.push_back(c);
        if (c == ']' || c == '}') {
            const char expected = open.back() == '[' ? ']' : '}';
            if (c != expected)
                throw ScriptSyntaxError("mismatched '" + std::string(1, c) + "' in " + std::string(line.substr(start)));
            open.pop_back();
            if (open.empty()) return i + 1;
        }
        ++i;
    }
    throw ScriptSyntaxError("unclosed '" + std::string(1, open.back()) + "' in " + std::string(line.substr(start)));
}

}  // namespace

std::vector<std::string> SplitScriptLine(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        // Tested only where a word starts, so a#b stays one word.
        if (line[i] == '#') break;
        size_t end = i;
        if (line[i] == '"') {
            end = SkipString(line, i);
        } else if (line[i] == '[' || line[i] == '{') {
            end = SkipBrackets(line, i);
        } else {
            while (end < line.size() && !IsBlank(line[end])) ++end;
        }
        // Reached after a closing quote or bracket: "a"b is refused rather than split in two.
        if (end < line.size() && !IsBlank(line[end]))
            throw ScriptSyntaxError("expected a blank after " + std::string(line.substr(i, end - i)));
        words.emplace_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

Json ParseJsonWord(const std::string& word) {
    // With exceptions turned off, a failed parse comes back as a discarded value, which becomes
    // the script's own error type below.
    Json value = Json::parse(word, nullptr, false);
    if (value.is_discarded()) throw ScriptSyntaxError("expected a JSON value, found " + word);
    return value;
}

std::string QuotedText(const std::string& word) {
    if (word.empty() || word.front() != '"') throw ScriptSyntaxError("expected a quoted text, found " + word);
    return ParseJsonWord(word).get<std::string>();
}

std::string PlainWord(const std::string& word) {
    if (word.empty() || word.front() != '"') return word;
    const Json value = ParseJsonWord(word);
    return value.get<std::string>();
}

}  // namespace app
