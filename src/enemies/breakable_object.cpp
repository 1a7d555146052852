/*
 * Passes a hit on this object to the screamer bound to it, as a "DieScreamer" message sent to that
 * trigger's object.
 */
#include "enemies/breakable_object.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(BreakableObject)

void BreakableObject::Describe(engine::Describer<BreakableObject>& d) {
    d.Field("hitPoints", &BreakableObject::hitPoints)
        .Field("breakParticles", &BreakableObject::breakParticles)
        .Field("broken", &BreakableObject::broken)
        .Field("myTransform", &BreakableObject::myTransform)
        .Field("screamerTrigger", &BreakableObject::screamerTrigger)
        .Method("ApplyDamage", &BreakableObject::ApplyDamage);
}

void BreakableObject::OnStart() {
    myTransform = GetTransform();
    breakParticles = GetComponent<engine::ParticleSystemComponent>();
}

// The amount is ignored, so a hit of zero works like a hit of 150, and each further call sends the
// message again. Without a bound trigger the hit does nothing.
void BreakableObject::ApplyDamage(float /*damage*/) {
    if (engine::Component* screamer = screamerTrigger.Get()) screamer->Object().SendMessage("DieScreamer");
}

}  // namespace kestro
