// The UI and render component types, known by name before any test runs.
#include "engine/render/render_registration.h"
#include "engine/ui/ui_registration.h"

namespace {

bool RegisterTypes() {
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    return true;
}

[[maybe_unused]] const bool kRegistered = RegisterTypes();

}  // namespace
