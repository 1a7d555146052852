#pragma once
// Reads a scripted session: one step per line, `#` starts a comment, blank lines
// are skipped. See docs/scripting.md for the verbs.
#include <string_view>
#include <vector>

#include "app/script/script_step.h"

namespace app {

// Throws ScriptSyntaxError listing every bad line as "line N: <step>: <reason>".
std::vector<ScriptStep> ParseScript(std::string_view source);

}  // namespace app
