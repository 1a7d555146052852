// The core component types and the test types, known by name before any test runs.
#include "engine/core/core_registration.h"
#include "probe.h"

namespace {

bool RegisterTypes() {
    engine::RegisterCoreTypes();
    engine::testing::Probe::StaticType();
    engine::testing::EarlyProbe::StaticType();
    engine::testing::DerivedProbe::StaticType();
    engine::testing::Quiet::StaticType();
    return true;
}

[[maybe_unused]] const bool kRegistered = RegisterTypes();

}  // namespace
