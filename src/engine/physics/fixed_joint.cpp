/*
 * Registers the fixed joint, which describes no fields of its own.
 */
#include "engine/physics/fixed_joint.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(FixedJoint)

void FixedJoint::Describe(Describer<FixedJoint>&) {}

}  // namespace engine
