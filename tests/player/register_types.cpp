// The game component types, known by name before any test runs.
#include "player/player_registration.h"

namespace {

bool RegisterTypes() {
    kestro::RegisterPlayerTypes();
    return true;
}

[[maybe_unused]] const bool kRegistered = RegisterTypes();

}  // namespace
