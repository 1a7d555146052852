/*
 * Switches a sign on when the player enters the trigger and off when the player leaves. OnStart
 * looks the sign up once and both handlers use the stored reference; without a child it stays
 * empty and they do nothing.
 */
#include "levels/sign_interactable_object.h"

#include "engine/core/describer.h"
#include "engine/core/scene_data_report.h"
#include "engine/physics/collider.h"
#include "levels/player_contact.h"

namespace kestro {

KESTRO_REGISTER(SignInteractableObject)

void SignInteractableObject::Describe(engine::Describer<SignInteractableObject>&) {}

void SignInteractableObject::OnStart() {
    RequireTriggerCollider(*this);
    // The count guards GetChild(0). Reordering the children later does not change which one is the
    // sign.
    if (GetTransform().ChildCount() > 0)
        sign_ = GetTransform().GetChild(0)->Object();
    else
        engine::ReportSceneData(*this, "its object has no child to show as the sign");
}

void SignInteractableObject::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other) && sign_) sign_->SetActive(true);
}

void SignInteractableObject::OnTriggerExit(engine::Collider& other) {
    if (IsPlayer(other) && sign_) sign_->SetActive(false);
}

}  // namespace kestro
