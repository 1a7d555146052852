// The navigation component types, known by name before any test runs.
#include "engine/navigation/navigation_registration.h"

namespace {

bool RegisterTypes() {
    engine::RegisterNavigationTypes();
    return true;
}

[[maybe_unused]] const bool kRegistered = RegisterTypes();

}  // namespace
