/*
 * Turns weapon events into clips, a kick, a muzzle flash and a thrown shell, and slides the drawn
 * part back each frame by the hold value of the WeaponBehavior on the same object. Every clip ends
 * up in PlayFromStart; PlayOver goes there too, after working out the speed that fits a duration.
 * References left unset are looked up at creation, and the start records the rest position that
 * the pull is measured from. ShowShot lights the flash and a routine puts it out, so both ShowShot
 * and OnDisable need that routine's handle.
 */
#include "player/weapons/weapon_view_model.h"

#include "engine/core/describer.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "player/weapons/ironsights.h"
#include "player/weapons/weapon_behavior.h"

namespace kestro {

KESTRO_REGISTER(WeaponViewModel)

void WeaponViewModel::Describe(engine::Describer<WeaponViewModel>& d) {
    // The private members are not described: OnStart and ShowShot fill them at run time.
    d.Field("AnimationComponent", &WeaponViewModel::AnimationComponent)
        .Field("readyAnim", &WeaponViewModel::readyAnim)
        .Field("fireAnim", &WeaponViewModel::fireAnim)
        .Field("reloadAnim", &WeaponViewModel::reloadAnim)
        .Field("muzzleFlash", &WeaponViewModel::muzzleFlash)
        .Field("muzzleFlashTime", &WeaponViewModel::muzzleFlashTime)
        .Field("shell", &WeaponViewModel::shell)
        .Field("shellEjectPosition", &WeaponViewModel::shellEjectPosition)
        .Field("shellSpeed", &WeaponViewModel::shellSpeed)
        .Field("shellLifetime", &WeaponViewModel::shellLifetime)
        .Field("drawnPart", &WeaponViewModel::drawnPart)
        .Field("drawDistance", &WeaponViewModel::drawDistance)
        .Field("kickBack", &WeaponViewModel::kickBack)
        .Field("kickUp", &WeaponViewModel::kickUp)
        .Field("viewKickUp", &WeaponViewModel::viewKickUp)
        .Field("IronsightsComponent", &WeaponViewModel::IronsightsComponent);
}

// A reference that is already set is kept; only an empty one is looked up.
void WeaponViewModel::OnCreate() {
    if (!AnimationComponent) AnimationComponent = Object().GetComponent<engine::Animation>();
    if (!IronsightsComponent) IronsightsComponent = Object().GetComponentInParent<kestro::Ironsights>();
}

void WeaponViewModel::OnStart() {
    weapon_ = Object().GetComponent<WeaponBehavior>();
    // The position at start counts as undrawn, and every later offset is taken from it.
    if (drawnPart) drawn_part_rest_ = drawnPart->LocalPosition();
}

void WeaponViewModel::OnFrame() {
    if (!drawnPart || !weapon_) return;
    // Placed from the rest position, not moved from the last one, so the pull never adds up over
    // frames. With drawDistance 0.12 and fireHoldMult 0.5 the part sits 0.06 behind its rest; at 0
    // it is back there.
    drawnPart->SetLocalPosition(drawn_part_rest_ - engine::kVectorForward * (drawDistance * weapon_->fireHoldMult));
}

// A weapon put away mid-shot must not come back with its flash lit.
void WeaponViewModel::OnDisable() {
    StopRoutine(flash_routine_);
    if (muzzleFlash) muzzleFlash->SetActive(false);
}

void WeaponViewModel::Ready() { PlayFromStart(readyAnim); }

void WeaponViewModel::Lower(float seconds) { PlayOver(readyAnim, seconds, true); }

void WeaponViewModel::ShowShot(bool thirdPerson, bool ejectShell, engine::Transform* view) {
    PlayFromStart(fireAnim);
    if (IronsightsComponent) IronsightsComponent->Kick(kickBack, kickUp);
    // The camera eases back whatever turned it since its last placing.
    if (view != nullptr && !thirdPerson) view->SetLocalRotation(view->LocalRotation() * engine::Euler(-viewKickUp, 0.0f, 0.0f));
    if (muzzleFlash && !thirdPerson) {
        muzzleFlash->GetTransform().SetLocalRotation(engine::Euler(0.0f, 0.0f, engine::Random::Range(0.0f, 90.0f)));
        muzzleFlash->SetActive(true);
        // The last shot's timer has to go first. With a flash of 0.06 s and a second shot 0.04 s
        // after the first, the old routine would put the new flash out after 0.02 s.
        StopRoutine(flash_routine_);
        flash_routine_ = StartRoutine(HideFlash());
    }
    if (ejectShell) EjectShell();
}

void WeaponViewModel::ShowSwing() { PlayFromStart(fireAnim); }

void WeaponViewModel::ShowReload(float seconds) { PlayOver(reloadAnim, seconds, false); }

void WeaponViewModel::StopReload() {
    if (engine::Animation* animation = AnimationComponent.Get(); animation != nullptr && !reloadAnim.empty())
        animation->Stop(reloadAnim);
}

// From its start (its end when backwards), stretched or squeezed to last `seconds`.
void WeaponViewModel::PlayOver(const std::string& name, float seconds, bool backwards) {
    engine::Animation* animation = AnimationComponent.Get();
    const engine::AnimationState* state = animation != nullptr ? animation->State(name) : nullptr;
    // Without a state there is no length to scale, and zero seconds would divide by zero. Nothing
    // is played in either case.
    if (state == nullptr || seconds <= 0.0f) return;
    // A clip of 1.5 s asked to last 3 s runs at speed 0.5; asked to last 0.5 s, it runs at 3.
    const float speed = state->Length() / seconds;
    PlayFromStart(name, backwards ? -speed : speed);
}

void WeaponViewModel::PlayFromStart(const std::string& name, float speed) {
    engine::Animation* animation = AnimationComponent.Get();
    if (animation == nullptr || name.empty() || !animation->HasClip(name)) return;
    animation->Stop(name);
    // Written on every call, even for the default of 1: Ready and Lower share one clip, and the
    // negative speed set by Lower must not carry over into the next Ready.
    if (engine::AnimationState* state = animation->State(name)) state->speed = speed;
    animation->Play(name);
}

void WeaponViewModel::EjectShell() {
    if (!shell || !shellEjectPosition) return;
    const engine::Transform& port = *shellEjectPosition;
    engine::Ref<engine::SceneObject> copy = Object().GetWorld().Instantiate(*shell, port.Position(), port.Rotation());
    if (!copy) return;
    // Switched on here, so the template itself may be kept inactive.
    copy->SetActive(true);
    if (auto body = copy->GetComponent<engine::Rigidbody>()) {
        // To the right of the port and upward at 0.6 of that speed, with a small random drift
        // along it: a shellSpeed of 2.2 gives 2.2 sideways and 1.32 up.
        const engine::Vector3 out = port.Right() * shellSpeed + port.Up() * (shellSpeed * 0.6f) +
                                    port.Forward() * engine::Random::Range(-0.3f, 0.3f);
        body->SetVelocity(out);
        body->SetAngularVelocity(engine::Vector3(engine::Random::Range(-20.0f, 20.0f), 0.0f, 15.0f));
    }
    // Outside the rigidbody branch, so a shell without a body is removed as well.
    Object().GetWorld().Destroy(copy.Get(), shellLifetime);
}

// The flash is tested again after the wait, since its object may be gone by then.
engine::Routine WeaponViewModel::HideFlash() {
    co_await engine::Seconds(muzzleFlashTime);
    if (muzzleFlash) muzzleFlash->SetActive(false);
}

}  // namespace kestro
