/*
 * Borrows a highlight from the hub's object pool when the player enters the trigger and gives it
 * back when the player leaves. highlight_ marks the loan: ShowUI takes nothing while it is set,
 * and HideUI clears it so that the next entry can borrow again. With
 * destroyed_after_first_encounter set, leaving ends the whole object instead.
 */
#include "levels/base_interactable.h"

#include "engine/animation/animator.h"
#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/particles/particle_system_component.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game_flow/game_manager.h"
#include "game_flow/object_pool.h"
#include "levels/player_contact.h"

namespace kestro {
namespace {

// The pool key: the item must go back under the key it was taken with.
constexpr const char* kHighlight = "highlight_pickup";
constexpr float kHighlightHeight = 0.55f;

}  // namespace

KESTRO_REGISTER(BaseInteractable)

const int BaseInteractable::interact_hash = engine::Animator::StringToHash("interact");

void BaseInteractable::Describe(engine::Describer<BaseInteractable>& d) {
    d.Field("closeup_collider", &BaseInteractable::closeup_collider)
        .Field("interaction_button", &BaseInteractable::interaction_button)
        .Field("interactable_canvas", &BaseInteractable::interactable_canvas)
        .Field("destroyed_after_first_encounter", &BaseInteractable::destroyed_after_first_encounter)
        .Field("destroyed_after_interaction", &BaseInteractable::destroyed_after_interaction)
        .Field("should_be_flushed", &BaseInteractable::should_be_flushed);
}

void BaseInteractable::Initialize() {
    BaseUIElement::Initialize();
    interactable_up_vector = GetTransform().Up();
    _trans = GetTransform();
}

void BaseInteractable::ShowUI() {
    // A second entry without an exit keeps the highlight it has rather than leaking it.
    if (highlight_) return;
    GameManager* hub = GameManager::instance();
    if (hub == nullptr || !hub->pool) return;
    highlight_ = hub->pool->GetItem(kHighlight, 1);
    if (!highlight_) return;
    // Placed before it is switched on, so it does not show at an earlier spot. An object at (2, 1,
    // 3) gets its highlight at (2, 1.55, 3).
    highlight_->GetTransform().SetPosition(GetTransform().Position() + engine::Vector3(0.0f, kHighlightHeight, 0.0f));
    highlight_->GetTransform().SetParent(&GetTransform());
    highlight_->SetActive(true);
    hpickup = highlight_->GetComponent<engine::ParticleSystemComponent>();
}

// Does no harm when nothing is shown, as each reference is checked. The particles are stopped and
// cleared before the item returns to the pool, so that its next user does not inherit them.
void BaseInteractable::HideUI() {
    if (hpickup) {
        hpickup->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
        hpickup->Clear();
    }
    GameManager* hub = GameManager::instance();
    if (highlight_ && hub != nullptr && hub->pool) hub->pool->RecycleItem(highlight_.Get(), kHighlight);
    highlight_.Reset();
    hpickup.Reset();
}

void BaseInteractable::Terminate(float) { engine::Destroy(&Object()); }

void BaseInteractable::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other)) ShowUI();
}

void BaseInteractable::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    if (destroyed_after_first_encounter)
        Terminate(1.0f);
    else
        HideUI();
}

}  // namespace kestro
