/*
 * Registers the component type with an empty description and nothing more.
 */
#include "game_flow/crash_reporting.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(CrashReporting)

void CrashReporting::Describe(engine::Describer<CrashReporting>&) {}

}  // namespace kestro
