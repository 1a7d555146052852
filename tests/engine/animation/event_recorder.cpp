/*
 * Registers the recorder and maps its methods to the names that animation events call.
 */
#include "event_recorder.h"

#include "engine/core/describer.h"

namespace engine::testing {

KESTRO_REGISTER(EventRecorder)

void EventRecorder::Describe(Describer<EventRecorder>& d) {
    d.Method("Step", &EventRecorder::Step).Method("Hit", &EventRecorder::Hit).Method("Say", &EventRecorder::Say);
}

}  // namespace engine::testing
