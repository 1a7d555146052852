// Bakes the navmesh of every scene in the given content folders, beside the
// scene files; fresh files are left alone. Usage: bake_navmeshes CONTENT_DIR...
#include <exception>
#include <iostream>

#include "engine/navigation/nav_bake.h"
#include "game_flow/game_flow_registration.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: bake_navmeshes CONTENT_DIR...\n";
        return 2;
    }
    kestro::RegisterGameFlowTypes();
    for (int i = 1; i < argc; ++i) {
        try {
            const auto written = engine::BakeNavMeshes(argv[i]);
            for (const auto& file : written) std::cout << "baked " << file.string() << "\n";
            if (written.empty()) std::cout << "navmeshes in " << argv[i] << " are fresh\n";
        } catch (const std::exception& error) {
            std::cerr << "bake_navmeshes: " << error.what() << "\n";
            return 1;
        }
    }
    return 0;
}
