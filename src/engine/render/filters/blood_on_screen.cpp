/*
 * Registers the component and describes its amount, which lies inside the settings struct.
 */
#include "engine/render/filters/blood_on_screen.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(BloodOnScreen)

void BloodOnScreen::Describe(Describer<BloodOnScreen>& d) {
    d.Field("amount", &BloodOnScreen::settings, &BloodFilter::amount);
}

}  // namespace engine
