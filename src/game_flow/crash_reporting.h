#pragma once
// Kept in the scenes that carry it; it has no fields or operations.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class CrashReporting : public engine::Component {
    KESTRO_COMPONENT(CrashReporting, engine::Component)
};

}  // namespace kestro
