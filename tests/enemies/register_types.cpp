// The game component types, known by name before any test runs.
#include "game_flow/game_flow_registration.h"

namespace {

bool RegisterTypes() {
    kestro::RegisterGameFlowTypes();
    return true;
}

[[maybe_unused]] const bool kRegistered = RegisterTypes();

}  // namespace
