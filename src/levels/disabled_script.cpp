/*
 * Does its work in OnDestroy, switching one object off and then the other on.
 */
#include "levels/disabled_script.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(DisabledScript)

void DisabledScript::Describe(engine::Describer<DisabledScript>& d) {
    d.Field("disableObject", &DisabledScript::disableObject).Field("enabledObject", &DisabledScript::enabledObject);
}

void DisabledScript::OnDestroy() {
    if (disableObject) disableObject->SetActive(false);
    // Comes second, so an object set in both fields ends up active.
    if (enabledObject) enabledObject->SetActive(true);
}

}  // namespace kestro
