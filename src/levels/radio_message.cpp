/*
 * Registers RadioMessage and describes isDone, its one field, by name.
 */
#include "levels/radio_message.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(RadioMessage)

void RadioMessage::Describe(engine::Describer<RadioMessage>& d) {
    d.Field("isDone", &RadioMessage::isDone);
}

}  // namespace kestro
