/*
 * Plays one clip forwards or backwards by the sign of its speed. OnStart picks the animation and
 * the clip's name, and both trigger handlers fetch the play head through Clip, doing nothing
 * without it.
 */
#include "levels/door.h"

#include "engine/animation/animation.h"
#include "engine/core/describer.h"
#include "engine/core/scene_data_report.h"
#include "engine/physics/collider.h"
#include "levels/player_contact.h"

namespace kestro {

KESTRO_REGISTER(Door)

void Door::Describe(engine::Describer<Door>& d) {
    d.Field("anim", &Door::anim).Field("AnimSpeed", &Door::AnimSpeed).Field("_animName", &Door::_animName);
}

void Door::OnStart() {
    anim = GetComponent<engine::Animation>();
    RequireTriggerCollider(*this);
    if (!anim)
        engine::ReportSceneData(*this, "no Animation on its object");
    else if (!anim->clip)
        engine::ReportSceneData(*this, "its Animation has no default clip");
    else
        _animName = anim->clip->Name();
}

// A non-null result means anim is set, which is why the handlers call anim->Play without a check
// of their own.
engine::AnimationState* Door::Clip() const { return anim && !_animName.empty() ? anim->State(_animName) : nullptr; }

void Door::OnTriggerEnter(engine::Collider& other) {
    engine::AnimationState* clip = Clip();
    if (!IsPlayer(other) || clip == nullptr) return;
    clip->speed = AnimSpeed;
    clip->SetNormalizedTime(0.0f);
    anim->Play(_animName);
}

void Door::OnTriggerExit(engine::Collider& other) {
    engine::AnimationState* clip = Clip();
    if (!IsPlayer(other) || clip == nullptr) return;
    // A player who leaves with the clip at 0.4 sees it run back from 0.4 towards 0.
    clip->speed = -AnimSpeed;
    // An opening that ran to its end has rewound to 0: close from the open end.
    if (clip->NormalizedTime() <= 0.0f) clip->SetNormalizedTime(1.0f);
    anim->Play(_animName);
}

}  // namespace kestro
