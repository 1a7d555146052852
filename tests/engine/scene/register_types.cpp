// The core component types and the test types, known by name before any test runs.
#include "engine/core/core_registration.h"
#include "engine/scene/scene_registration.h"
#include "scene_fixture.h"

namespace {

bool RegisterTypes() {
    engine::RegisterCoreTypes();
    engine::RegisterSceneTypes();
    engine::testing::Tracer::StaticType();
    engine::testing::EarlyTracer::StaticType();
    return true;
}

[[maybe_unused]] const bool kRegistered = RegisterTypes();

}  // namespace
