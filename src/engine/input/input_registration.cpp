/*
 * Calls StaticType on the touch types once the core types are registered; the results are dropped,
 * so the calls matter only for their side effects.
 */
#include "engine/input/input_registration.h"

#include "engine/core/core_registration.h"
#include "engine/input/touch_button.h"
#include "engine/input/touch_control.h"
#include "engine/input/touch_panel.h"
#include "engine/input/touch_stick.h"

namespace engine {

void RegisterInputTypes() {
    RegisterCoreTypes();
    TouchButton::StaticType();
    TouchControl::StaticType();
    TouchPanel::StaticType();
    TouchStick::StaticType();
}

}  // namespace engine
