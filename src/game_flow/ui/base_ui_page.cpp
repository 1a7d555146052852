/*
 * Turns page calls into animator triggers: initialising, showing, hiding and terminating each fire
 * one through FireTrigger. Creation caches the object, animator and transform, and the start
 * initialises the page unless that was already done. Terminating also starts a timed routine that
 * switches the object off.
 */
#include "game_flow/ui/base_ui_page.h"

#include "engine/animation/animator.h"
#include "engine/core/describer.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace kestro {

KESTRO_REGISTER(BaseUIPage)

const int BaseUIPage::init_hash = engine::Animator::StringToHash("init");
const int BaseUIPage::finishedloading_hash = engine::Animator::StringToHash("finishedloading");
const int BaseUIPage::startloading_hash = engine::Animator::StringToHash("startloading");
const int BaseUIPage::destroy_hash = engine::Animator::StringToHash("destroy");
// The trigger is called "setidle", unlike the constant.
const int BaseUIPage::idle_hash = engine::Animator::StringToHash("setidle");

void BaseUIPage::Describe(engine::Describer<BaseUIPage>& d) {
    d.Field("go", &BaseUIPage::go)
        .Field("_animator", &BaseUIPage::_animator)
        .Field("_transform", &BaseUIPage::_transform)
        .Field("already_initialized", &BaseUIPage::already_initialized)
        .Method("Initialize", &BaseUIPage::Initialize)
        .Method("ShowUI", &BaseUIPage::ShowUI)
        .Method("HideUI", &BaseUIPage::HideUI)
        .Method("Terminate", &BaseUIPage::Terminate);
}

void BaseUIPage::OnCreate() {
    go = engine::Ref<engine::SceneObject>(&Object());
    _animator = GetComponent<engine::Animator>();
    _transform = engine::Ref<engine::Transform>(&GetTransform());
}

void BaseUIPage::OnStart() {
    // A page initialised by hand before its start does not fire "init" a second time.
    if (!already_initialized) Initialize();
}

// Lets the page be initialised afresh after it has been switched off.
void BaseUIPage::OnDisable() { already_initialized = false; }

// An override should call this one, or the flag stays false and OnStart initialises the page
// again.
void BaseUIPage::Initialize() {
    FireTrigger(init_hash);
    already_initialized = true;
}

void BaseUIPage::ShowUI() { FireTrigger(startloading_hash); }

void BaseUIPage::HideUI() { FireTrigger(finishedloading_hash); }

// The object is deactivated, not destroyed. The delay in seconds leaves the "destroy" animation
// time to play, so it should be at least as long as that animation.
void BaseUIPage::Terminate(float destructAfter) {
    FireTrigger(destroy_hash);
    StartRoutine(SwitchOffAfter(destructAfter));
}

void BaseUIPage::FireTrigger(int trigger_hash) const {
    // Taken at creation; a page called before that still finds its animator.
    const auto animator = _animator ? _animator : GetComponent<engine::Animator>();
    // An animator may leave out triggers it has no use for; those calls then do nothing.
    if (animator && animator->HasParameter(trigger_hash)) animator->SetTrigger(trigger_hash);
}

engine::Routine BaseUIPage::SwitchOffAfter(float seconds) {
    co_await engine::Seconds(seconds);
    Object().SetActive(false);
}

}  // namespace kestro
