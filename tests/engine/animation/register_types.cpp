// The animation component types and the test types, known by name before any test runs.
#include "engine/animation/animation_registration.h"
#include "event_recorder.h"

namespace {

bool RegisterTypes() {
    engine::RegisterAnimationTypes();
    engine::testing::EventRecorder::StaticType();
    return true;
}

[[maybe_unused]] const bool kRegistered = RegisterTypes();

}  // namespace
