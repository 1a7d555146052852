// The render component types, known by name before any test runs.
#include "engine/render/render_registration.h"

namespace {

bool RegisterTypes() {
    engine::RegisterRenderTypes();
    return true;
}

[[maybe_unused]] const bool kRegistered = RegisterTypes();

}  // namespace
