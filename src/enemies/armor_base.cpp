/*
 * Detaches a worn piece and lets physics take it, using the body and box that OnStart found.
 */
#include "enemies/armor_base.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(ArmorBase)

void ArmorBase::Describe(engine::Describer<ArmorBase>& d) {
    d.Field("rigidbody", &ArmorBase::rigidbody)
        .Field("_boxCollider", &ArmorBase::_boxCollider)
        .Method("DestroyArmor", &ArmorBase::DestroyArmor);
}

void ArmorBase::OnStart() {
    rigidbody = GetComponent<engine::Rigidbody>();
    _boxCollider = GetComponent<engine::BoxCollider>();
}

void ArmorBase::DestroyArmor() {
    // Once unparented, the piece no longer follows the wearer; a missing body or box is skipped.
    GetTransform().SetParent(nullptr);
    if (rigidbody) rigidbody->is_kinematic = false;
    if (_boxCollider) _boxCollider->SetEnabled(true);
}

}  // namespace kestro
