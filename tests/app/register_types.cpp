// The game component types, the test types and the script verbs, known by name before any test runs.
#include "app/script/script_step.h"
#include "game_flow/game_flow_registration.h"
#include "gadget.h"

namespace {

bool RegisterTypes() {
    kestro::RegisterGameFlowTypes();
    app::testing::Gadget::StaticType();
    app::testing::Counter::StaticType();
    app::RegisterScriptSteps();
    return true;
}

[[maybe_unused]] const bool kRegistered = RegisterTypes();

}  // namespace
