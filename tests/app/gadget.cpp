/*
 * Registers the two test components and describes their fields and methods under the names that
 * script steps use, such as Gadget.speed.
 */
#include "gadget.h"

namespace app::testing {

KESTRO_REGISTER(Gadget)
KESTRO_REGISTER(Counter)

void Gadget::Describe(engine::Describer<Gadget>& d) {
    d.Field("speed", &Gadget::speed)
        .Field("uses", &Gadget::uses)
        .Field("frames", &Gadget::frames)
        .Field("label", &Gadget::label)
        .Field("partner", &Gadget::partner)
        .Field("record", &Gadget::record)
        .Method("Use", &Gadget::Use)
        .Method("UseTimes", &Gadget::UseTimes)
        .Method("Jam", &Gadget::Jam)
        .Method("Uses", &Gadget::Uses)
        .Method("Partnered", &Gadget::Partnered);
}

// Described but not registered, as it is no component: steps reach it through its field in Gadget,
// for example Gadget.record.level.
void GadgetRecord::Describe(engine::Describer<GadgetRecord>& d) {
    d.Field("level", &GadgetRecord::level).Field("names", &GadgetRecord::names);
}

void Counter::Describe(engine::Describer<Counter>& d) { d.Field("uses", &Counter::uses).Method("Use", &Counter::Use); }

}  // namespace app::testing
