/*
 * Holds the one trace that the test components write to and registers their classes, giving the
 * names under which Probe's fields and methods can be reached.
 */
#include "probe.h"

namespace engine::testing {

std::vector<std::string>& Trace() {
    // Built on the first call, so it is ready whichever file's static initialisation uses it
    // first.
    static std::vector<std::string> trace;
    return trace;
}

KESTRO_REGISTER(Probe)
void Probe::Describe(Describer<Probe>& d) {
    d.Field("label", &Probe::label)
        .Field("counter", &Probe::counter, kFieldSaved)
        .Field("speed", &Probe::speed)
        .Field("numbers", &Probe::numbers)
        .Field("target", &Probe::target)
        .Method("Bump", &Probe::Bump)
        .Method("AddAmount", &Probe::AddAmount)
        .Method("Aim", &Probe::Aim);
}

KESTRO_REGISTER(EarlyProbe)
void EarlyProbe::Describe(Describer<EarlyProbe>& d) { d.Priority(-100); }

KESTRO_REGISTER(DerivedProbe)
void DerivedProbe::Describe(Describer<DerivedProbe>&) {}

}  // namespace engine::testing

namespace engine::testing {
KESTRO_REGISTER(Quiet)
void Quiet::Describe(Describer<Quiet>&) {}
}  // namespace engine::testing
