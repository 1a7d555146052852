// The animation and UI component types and the test types, known by name before any test runs.
#include "engine/animation/animation_registration.h"
#include "engine/ui/ui_registration.h"
#include "event_recorder.h"

namespace {

bool RegisterTypes() {
    engine::RegisterAnimationTypes();
    engine::RegisterUiTypes();  // clips in the tests move UI fields
    engine::testing::EventRecorder::StaticType();
    return true;
}

[[maybe_unused]] const bool kRegistered = RegisterTypes();

}  // namespace
