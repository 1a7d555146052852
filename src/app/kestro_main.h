#pragma once
// The whole program behind main(): parses the command line, runs `check` or a
// session, and returns the exit code (0 fine, 1 failed run, 2 bad command line or script).
#include <span>
#include <string>

namespace app {

int RunKestro(std::span<const std::string> args);

}  // namespace app
