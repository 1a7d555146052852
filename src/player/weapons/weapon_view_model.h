#pragma once
// What the player sees of the weapon in hand: its clips for drawing, firing
// and reloading, the bow's pull, the muzzle flash, the ejected shells and the
// kick of a shot.
#include <string>

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace kestro {

class Ironsights;
class WeaponBehavior;

class WeaponViewModel : public engine::Component {
    KESTRO_COMPONENT(WeaponViewModel, engine::Component)

public:
    engine::Ref<engine::Animation> AnimationComponent;  // its own, taken at creation when not set
    std::string readyAnim;
    std::string fireAnim;
    std::string reloadAnim;

    engine::Ref<engine::SceneObject> muzzleFlash;  // hidden until a shot
    float muzzleFlashTime = 0.06f;
    engine::Ref<engine::SceneObject> shell;        // the template a shot's shell copies
    engine::Ref<engine::Transform> shellEjectPosition;
    float shellSpeed = 2.2f;
    float shellLifetime = 3.0f;

    engine::Ref<engine::Transform> drawnPart;  // the bow's string and arrow, pulled back as it is drawn
    float drawDistance = 0.12f;                // metres at a full draw

    float kickBack = 0.03f;  // metres the weapon goes back per shot
    float kickUp = 3.0f;     // degrees its muzzle rises
    float viewKickUp = 0.8f;  // degrees the view rises

    engine::Ref<Ironsights> IronsightsComponent;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

    // The weapon comes into hand.
    void Ready();
    // The weapon goes down over `seconds`: the ready clip backwards.
    void Lower(float seconds);
    // A ranged shot: the fire clip, the kick and, unless the view is third-person, the flash; a shell when asked.
    void ShowShot(bool thirdPerson, bool ejectShell, engine::Transform* view);
    // A melee swing: the fire clip only.
    void ShowSwing();
    // The reload clip, stretched over `seconds`.
    void ShowReload(float seconds);
    void StopReload();

private:
    void PlayOver(const std::string& name, float seconds, bool backwards);
    void PlayFromStart(const std::string& name, float speed = 1.0f);
    void EjectShell();
    engine::Routine HideFlash();

    engine::RoutineHandle flash_routine_;
    engine::Ref<WeaponBehavior> weapon_;
    engine::Vector3 drawn_part_rest_{0.0f};
};

}  // namespace kestro
