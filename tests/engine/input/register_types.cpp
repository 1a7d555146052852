// The input component types, known by name before any test runs.
#include "engine/input/input_registration.h"

namespace {

bool RegisterTypes() {
    engine::RegisterInputTypes();
    return true;
}

[[maybe_unused]] const bool kRegistered = RegisterTypes();

}  // namespace
