// The UI component types, known by name before any test runs.
#include "engine/ui/ui_registration.h"

namespace {

bool RegisterTypes() {
    engine::RegisterUiTypes();
    return true;
}

[[maybe_unused]] const bool kRegistered = RegisterTypes();

}  // namespace
