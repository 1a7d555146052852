#include "engine/core/core_registration.h"

#include "engine/core/transform.h"

namespace engine {

// Asking for the transform's type description is what gets it built.
void RegisterCoreTypes() { Transform::StaticType(); }

}  // namespace engine
