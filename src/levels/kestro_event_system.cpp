/*
 * Registers KestroEventSystem and exposes ReceiveEvent by name, so an event sent to it finds a
 * target.
 */
#include "levels/kestro_event_system.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(KestroEventSystem)

void KestroEventSystem::Describe(engine::Describer<KestroEventSystem>& d) {
    d.Method("ReceiveEvent", &KestroEventSystem::ReceiveEvent);
}

void KestroEventSystem::ReceiveEvent(std::string_view) {}

}  // namespace kestro
