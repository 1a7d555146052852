/*
 * Turns argv into strings for RunKestro.
 */
#include <string>
#include <vector>

#include "app/kestro_main.h"

int main(int argc, char** argv) {
    // Skips argv[0], the program name; argc 1 gives none.
    const std::vector<std::string> args(argv + 1, argv + argc);
    return app::RunKestro(args);
}
