/*
 * Keeps the player's health, hunger and thirst, and drives what follows from them: read-outs,
 * sounds, screen effects, view kick and death. OnStart gathers components and sound sources, sets
 * global time and collision rules and creates the read-outs that later writes go to. Vitals
 * applies regeneration and needs each frame, while ApplyDamage handles a hit in the order block,
 * loss, feedback, death. Health below 1 closes the healing, hunger, thirst and damage paths, so a
 * dead player is not revived by them. Die and RestartMap share the fade and the halt of the
 * walker.
 */
#include "player/fps_player.h"

#include <algorithm>
#include <cmath>

#include "enemies/ai.h"
#include "engine/audio/audio_source.h"
#include "engine/core/describer.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/camera/camera_component.h"
#include "engine/render/particles/particle_system_component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_flow/base_scene_gameplay.h"
#include "game_flow/game_manager.h"
#include "enemies/character_damage.h"
#include "player/camera_control.h"
#include "player/fps_rigid_body_walker.h"
#include "player/health_circle.h"
#include "player/level_load_fade.h"
#include "player/number_text.h"
#include "player/weapons/ironsights.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon_behavior.h"

namespace kestro {

KESTRO_REGISTER(FPSPlayer)

namespace {

const engine::Color kWarningYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
const engine::Color kDangerRed{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

float Now() { return static_cast<float>(engine::GameTime().time); }

// The read-out's number: its own label and the second one found on it and its children.
void WriteNumber(const engine::Ref<engine::SceneObject>& read_out, float value) {
    engine::SceneObject* object = read_out.Get();
    if (object == nullptr) return;
    const auto numbers = object->GetComponentsInChildren<NumberText>(true);
    if (auto own = object->GetComponent<NumberText>()) own->SetValue(value);
    // A read-out with a single number has no second entry, so the size is tested first.
    if (numbers.size() > 1) numbers[1]->SetValue(value);
}

// A null colour means the number's own textColor. Unlike the value, the colour goes to the
// object's own label alone.
void ColourNumber(const engine::Ref<engine::SceneObject>& read_out, const engine::Color* colour) {
    engine::SceneObject* object = read_out.Get();
    if (object == nullptr) return;
    if (auto number = object->GetComponent<NumberText>()) number->SetColor(colour ? *colour : number->textColor);
}

void ShowReadOut(const engine::Ref<engine::SceneObject>& read_out, bool shown) {
    if (engine::SceneObject* object = read_out.Get()) object->SetActive(shown);
}

// A kick of 1..49 degrees either way is too small to read: it becomes 50.
int KickDegrees() {
    const int k = engine::Random::Range(-99, 101);
    // 20 becomes 50 and -20 becomes -50, while 75 stays. Zero also passes through, so an axis can
    // go without a kick.
    if (k >= 1 && k <= 49) return 50;
    if (k >= -49 && k <= -1) return -50;
    return k;
}

float Wrap360(float degrees) { return engine::Repeat(degrees, 360.0f); }

}  // namespace

// PlayPain passes the health left after the hit, so a light blow that brings the player under 40
// counts as Big. Above that, a melee hit of 31 is Big and one of 30 is Little, while a hit that is
// not melee gives Vomit whatever its damage.
PainKind PainFor(float damage, bool isMeleeAttack, float hitPoints) {
    if ((damage > 30.0f && isMeleeAttack) || hitPoints < 40.0f) return PainKind::Big;
    return isMeleeAttack ? PainKind::Little : PainKind::Vomit;
}

// The result is the share of the kick that is applied. With painScreenKickAmt at 20, 10 damage
// gives 0.05, a third of that when zoomed without a block, and 40 damage gives 0.2, cut to 0.15. A
// larger painScreenKickAmt means a weaker kick. A block ignores damage and zoom.
float ViewKickFactor(float damage, bool blocked, bool zoomedWithoutBlock, float painScreenKickAmt) {
    if (blocked) return 0.025f;
    float factor = damage / (painScreenKickAmt * 10.0f);
    if (zoomedWithoutBlock) factor /= 3.0f;
    return std::clamp(factor, 0.0f, 0.15f);
}

void FPSPlayer::Describe(engine::Describer<FPSPlayer>& d) {
    // Vitals and ApplyDamage send the message "Die" with the same spelling that is listed here, so
    // a rename has to change all of these places.
    d.Field("hitPoints", &FPSPlayer::hitPoints)
        .Field("scrapsAmount", &FPSPlayer::scrapsAmount)
        .Field("maximumHitPoints", &FPSPlayer::maximumHitPoints)
        .Field("showHealth", &FPSPlayer::showHealth)
        .Field("showHpUnderZero", &FPSPlayer::showHpUnderZero)
        .Field("invulnerable", &FPSPlayer::invulnerable)
        .Field("regenerateHealth", &FPSPlayer::regenerateHealth)
        .Field("maxRegenHealth", &FPSPlayer::maxRegenHealth)
        .Field("healthRegenDelay", &FPSPlayer::healthRegenDelay)
        .Field("healthRegenRate", &FPSPlayer::healthRegenRate)
        .Field("timeLastDamaged", &FPSPlayer::timeLastDamaged)
        .Field("usePlayerHunger", &FPSPlayer::usePlayerHunger)
        .Field("maxHungerPoints", &FPSPlayer::maxHungerPoints)
        .Field("hungerInterval", &FPSPlayer::hungerInterval)
        .Field("hungerPoints", &FPSPlayer::hungerPoints)
        .Field("lastHungerTime", &FPSPlayer::lastHungerTime)
        .Field("lastStarveTime", &FPSPlayer::lastStarveTime)
        .Field("starveInterval", &FPSPlayer::starveInterval)
        .Field("starveDmgAmt", &FPSPlayer::starveDmgAmt)
        .Field("usePlayerThirst", &FPSPlayer::usePlayerThirst)
        .Field("maxThirstPoints", &FPSPlayer::maxThirstPoints)
        .Field("thirstInterval", &FPSPlayer::thirstInterval)
        .Field("thirstPoints", &FPSPlayer::thirstPoints)
        .Field("lastThirstTime", &FPSPlayer::lastThirstTime)
        .Field("gotHitTimer", &FPSPlayer::gotHitTimer)
        .Field("InputComponent", &FPSPlayer::InputComponent)
        .Field("FPSWalkerComponent", &FPSPlayer::FPSWalkerComponent)
        .Field("PlayerWeaponsComponent", &FPSPlayer::PlayerWeaponsComponent)
        .Field("IronsightsComponent", &FPSPlayer::IronsightsComponent)
        .Field("MouseLookComponent", &FPSPlayer::MouseLookComponent)
        .Field("CameraControlComponent", &FPSPlayer::CameraControlComponent)
        .Field("NPCRegistryComponent", &FPSPlayer::NPCRegistryComponent)
        .Field("WeaponBehaviorComponent", &FPSPlayer::WeaponBehaviorComponent)
        .Field("mainCamTransform", &FPSPlayer::mainCamTransform)
        .Field("removePrefabRoot", &FPSPlayer::removePrefabRoot)
        .Field("otherfx", &FPSPlayer::otherfx)
        .Field("hitmarkfx", &FPSPlayer::hitmarkfx)
        .Field("painLittle", &FPSPlayer::painLittle)
        .Field("painBig", &FPSPlayer::painBig)
        .Field("paintVomiti", &FPSPlayer::paintVomiti)
        .Field("painDrown", &FPSPlayer::painDrown)
        .Field("die", &FPSPlayer::die)
        .Field("dieDrown", &FPSPlayer::dieDrown)
        .Field("catchBreath", &FPSPlayer::catchBreath)
        .Field("catchBreath_injured", &FPSPlayer::catchBreath_injured)
        .Field("blockParticles", &FPSPlayer::blockParticles)
        .Field("blockParticlesPos", &FPSPlayer::blockParticlesPos)
        .Field("healthGuiObj", &FPSPlayer::healthGuiObj)
        .Field("hungerGuiObj", &FPSPlayer::hungerGuiObj)
        .Field("thirstGuiObj", &FPSPlayer::thirstGuiObj)
        .Field("helpGuiObj", &FPSPlayer::helpGuiObj)
        .Field("CrosshairGuiObj", &FPSPlayer::CrosshairGuiObj)
        .Field("hitmarkerGuiObj", &FPSPlayer::hitmarkerGuiObj)
        .Field("levelLoadFadeObj", &FPSPlayer::levelLoadFadeObj)
        .Field("healthGuiObjInstance", &FPSPlayer::healthGuiObjInstance)
        .Field("hungerGuiObjInstance", &FPSPlayer::hungerGuiObjInstance)
        .Field("thirstGuiObjInstance", &FPSPlayer::thirstGuiObjInstance)
        .Field("helpGuiObjInstance", &FPSPlayer::helpGuiObjInstance)
        .Field("CrosshairGuiObjInstance", &FPSPlayer::CrosshairGuiObjInstance)
        .Field("hitmarkerGuiObjInstance", &FPSPlayer::hitmarkerGuiObjInstance)
        .Field("showHelpText", &FPSPlayer::showHelpText)
        .Field("crosshairEnabled", &FPSPlayer::crosshairEnabled)
        .Field("crosshairVisibleState", &FPSPlayer::crosshairVisibleState)
        .Field("reticleColor", &FPSPlayer::reticleColor)
        .Field("pickupReticleColor", &FPSPlayer::pickupReticleColor)
        .Field("hitmarkerColor", &FPSPlayer::hitmarkerColor)
        .Field("painScreenKickAmt", &FPSPlayer::painScreenKickAmt)
        .Field("blockAngle", &FPSPlayer::blockAngle)
        .Field("blockState", &FPSPlayer::blockState)
        .Field("zoomed", &FPSPlayer::zoomed)
        .Field("restarting", &FPSPlayer::restarting)
        .Field("allowBulletTime", &FPSPlayer::allowBulletTime)
        .Field("bulletTimeSpeed", &FPSPlayer::bulletTimeSpeed)
        .Field("sloMoMoveSpeed", &FPSPlayer::sloMoMoveSpeed)
        .Field("bulletTimeActive", &FPSPlayer::bulletTimeActive)
        .Field("bullettimefxstate", &FPSPlayer::bullettimefxstate)
        .Field("initialFixedTime", &FPSPlayer::initialFixedTime)
        .Field("enterBulletTimeFx", &FPSPlayer::enterBulletTimeFx)
        .Field("exitBulletTimeFx", &FPSPlayer::exitBulletTimeFx)
        .Field("paused", &FPSPlayer::paused)
        .Field("pauseTime", &FPSPlayer::pauseTime)
        .Field("autoFire", &FPSPlayer::autoFire)
        .Field("spellSlowMotion", &FPSPlayer::spellSlowMotion)
        .Field("explosionArrow", &FPSPlayer::explosionArrow)
        .Field("slowMotionTime", &FPSPlayer::slowMotionTime)
        .Field("zombieScanner", &FPSPlayer::zombieScanner)
        .Field("nearZombieList", &FPSPlayer::nearZombieList)
        .Field("_currentZombie", &FPSPlayer::_currentZombie)
        .Field("autoAimEnabled", &FPSPlayer::autoAimEnabled)
        .Field("autoAimDragDuration", &FPSPlayer::autoAimDragDuration)
        .Field("autoAimDragSpeed", &FPSPlayer::autoAimDragSpeed)
        .Field("autoAimTimer", &FPSPlayer::autoAimTimer)
        .Field("alreadyFoundNearestZombie", &FPSPlayer::alreadyFoundNearestZombie)
        .Field("lastLookVec", &FPSPlayer::lastLookVec)
        .Field("initialRotX", &FPSPlayer::initialRotX)
        .Field("lastRotX", &FPSPlayer::lastRotX)
        .Field("initialMouselookForward", &FPSPlayer::initialMouselookForward)
        .Field("reachDistance", &FPSPlayer::reachDistance)
        .Field("rayMask", &FPSPlayer::rayMask)
        .Field("usePressTime", &FPSPlayer::usePressTime)
        .Field("useReleaseTime", &FPSPlayer::useReleaseTime)
        .Field("useState", &FPSPlayer::useState)
        .Field("pickUpBtnState", &FPSPlayer::pickUpBtnState)
        .Field("moveCommandedTime", &FPSPlayer::moveCommandedTime)
        .Field("canBackstab", &FPSPlayer::canBackstab)
        .Field("AIComponent", &FPSPlayer::AIComponent)
        .Field("crosshairTextureState", &FPSPlayer::crosshairTextureState)
        .Field("zoomStart", &FPSPlayer::zoomStart)
        .Field("zoomEnd", &FPSPlayer::zoomEnd)
        .Field("zoomStartState", &FPSPlayer::zoomStartState)
        .Field("zoomEndState", &FPSPlayer::zoomEndState)
        .Field("zoomDelay", &FPSPlayer::zoomDelay)
        .Field("zoomBtnState", &FPSPlayer::zoomBtnState)
        .Field("zoomStopTime", &FPSPlayer::zoomStopTime)
        .Field("hitTime", &FPSPlayer::hitTime)
        .Field("hitMarkerState", &FPSPlayer::hitMarkerState)
        .Field("hitMarkerText", &FPSPlayer::hitMarkerText)
        .Field("hitMarker", &FPSPlayer::hitMarker)
        .Method("ApplyDamage", &FPSPlayer::ApplyDamage)
        .Method("HealPlayer", &FPSPlayer::HealPlayer)
        .Method("UpdateHunger", &FPSPlayer::UpdateHunger)
        .Method("UpdateThirst", &FPSPlayer::UpdateThirst)
        .Method("Die", &FPSPlayer::Die)
        .Method("RestartMap", &FPSPlayer::RestartMap)
        .Method("UpdateHitTime", &FPSPlayer::UpdateHitTime)
        .Method("UpdateReticle", &FPSPlayer::UpdateReticle)
        .Method("ActivateBulletTime", &FPSPlayer::ActivateBulletTime)
        .Method("Put_theGun_down_and_getSomeRest", &FPSPlayer::Put_theGun_down_and_getSomeRest);
}

void FPSPlayer::OnStart() {
    engine::Transform& own = GetTransform();
    if (removePrefabRoot)
        if (engine::Transform* root = own.Parent()) {
            // The children, this object among them, are detached before the parent is destroyed;
            // otherwise the player would be destroyed with it.
            root->DetachChildren();
            Object().GetWorld().Destroy(&root->Object());
        }
    FindComponents();
    TakeSoundSources();
    engine::Time& time = engine::GameTime();
    // The time scale is shared by the whole game, so a slowed value left from before must not
    // carry into this start.
    time.time_scale = 1.0f;
    initialFixedTime = time.fixed_delta_time;
    lastLookVec = own.Forward();
    // These pairs are set on the physics system by layer number, not on this object, so they hold
    // for everything on those layers.
    engine::Physics::IgnoreLayerCollision(11, 12);
    engine::Physics::IgnoreLayerCollision(12, 12);
    for (const int layer : {2, 13, 12, 11, 10}) engine::Physics::IgnoreLayerCollision(8, layer);
    FadeScreen(2.0f, true);
    MakeReadOuts();
}

// Each reference is replaced just when a component is found, so one assigned in the scene survives
// when the lookup fails.
void FPSPlayer::FindComponents() {
    engine::SceneObject& self = Object();
    if (auto input = self.GetComponent<InputControl>()) InputComponent = input;
    if (auto walker = self.GetComponent<FPSRigidBodyWalker>()) FPSWalkerComponent = walker;
    if (auto weapons = self.GetComponent<PlayerWeapons>()) PlayerWeaponsComponent = weapons;
    // Depends on the weapons reference resolved above, because the sights are looked up on that
    // object and not on the player.
    if (PlayerWeaponsComponent && !IronsightsComponent)
        IronsightsComponent = PlayerWeaponsComponent->Object().GetComponent<kestro::Ironsights>();
    if (auto look = self.GetComponent<SmoothMouseLook>()) MouseLookComponent = look;
    if (engine::Ref<engine::Camera> camera = engine::Camera::Main()) {
        mainCamTransform = camera->GetTransform();
        if (auto control = camera->Object().GetComponent<CameraControl>()) CameraControlComponent = control;
    }
    // Only levels with NPCs have the register.
    if (auto manager = self.GetWorld().FindByName("NPC Manager"))
        NPCRegistryComponent = manager->GetComponent<NPCRegistry>();
}

void FPSPlayer::TakeSoundSources() {
    const auto sources = Object().GetComponents<engine::AudioSource>();
    // The order of the audio sources on the object matters: the first becomes otherfx and the
    // second hitmarkfx. With one source hitmarkfx keeps its assigned value, and a third source is
    // not touched.
    for (size_t i = 0; i < std::min<size_t>(sources.size(), 2); ++i) {
        const engine::Ref<engine::AudioSource>& source = sources[i];
        // Zero blend plays the sound flat, without distance or direction, which suits sounds of
        // the listener himself.
        source->settings.spatial_blend = 0.0f;
        (i == 0 ? otherfx : hitmarkfx) = source;
    }
}

engine::Ref<engine::SceneObject> FPSPlayer::MakeReadOut(const engine::AssetRef<engine::Template>& from) {
    // An unset template gives null, which the helpers that write, colour and show read-outs
    // accept, so a level may leave any of them out.
    if (!from) return nullptr;
    engine::Ref<engine::SceneObject> copy = engine::Instantiate(Object().GetWorld(), *from);
    // Activated explicitly, so a template saved inactive still shows.
    if (copy) copy->SetActive(true);
    return copy;
}

void FPSPlayer::MakeReadOuts() {
    healthGuiObjInstance = MakeReadOut(healthGuiObj);
    if (showHelpText) helpGuiObjInstance = MakeReadOut(helpGuiObj);
    CrosshairGuiObjInstance = MakeReadOut(CrosshairGuiObj);
    hitmarkerGuiObjInstance = MakeReadOut(hitmarkerGuiObj);
    if (engine::SceneObject* marker = hitmarkerGuiObjInstance.Get()) {
        hitmark_text_ = marker->GetComponentInChildren<engine::Text>();
        // The marker text starts hidden, before any hit has been made.
        if (hitmark_text_) hitmark_text_->SetEnabled(false);
    }
    // Just the alpha is forced; the colour itself stays as set in the scene.
    pickupReticleColor.a = 0.5f;
    if (engine::SceneObject* object = CrosshairGuiObjInstance.Get())
        reticle_image_ = object->GetComponentInChildren<engine::Image>();
    if (crosshairEnabled) {
        reticleColor.a = 0.25f;
        if (hitmark_text_) hitmark_text_->color = hitmarkerColor;
    } else {
        // A disabled crosshair is made transparent and not removed. The hit marker text takes the
        // same colour, so it disappears as well.
        reticleColor.a = 0.0f;
        if (reticle_image_) reticle_image_->color = reticleColor;
        if (hitmark_text_) hitmark_text_->color = reticleColor;
    }

    WriteNumber(healthGuiObjInstance, hitPoints);
    // The number is written before hiding, so it already holds the start value if the read-out is
    // shown later.
    if (!showHealth) ShowReadOut(healthGuiObjInstance, false);
    // Created just when hunger is on at start. Turned on later, hunger still counts, but the null
    // read-out shows nothing.
    if (usePlayerHunger) {
        hungerGuiObjInstance = MakeReadOut(hungerGuiObj);
        WriteNumber(hungerGuiObjInstance, hungerPoints);
    }
    if (usePlayerThirst) {
        thirstGuiObjInstance = MakeReadOut(thirstGuiObj);
        WriteNumber(thirstGuiObjInstance, thirstPoints);
    }
}

void FPSPlayer::OnFrame() {
    CastSpells();
    Pause();
    BulletTime();
    Vitals();
    UpdateZoom();
    UpdateCrosshair();
    UpdateHitMarker();
    UpdateUse();
    AutoAimStep();
}

void FPSPlayer::UpdateHitTime() { hitTime = static_cast<float>(Object().GetWorld().GetTime().time); }

// Uses absolute time stamps, so each interval is measured from the last update and not from a
// fixed beat.
void FPSPlayer::Vitals() {
    const float now = Now();
    // Every hit moves timeLastDamaged, so healing begins after healthRegenDelay seconds without
    // damage. The rate is per second: 5 gives 0.1 health in a 0.02 s frame. HealPlayer caps at
    // maximumHitPoints, not at maxRegenHealth, so the last step can end slightly above the latter.
    if (regenerateHealth && hitPoints < maxRegenHealth && now > timeLastDamaged + healthRegenDelay)
        HealPlayer(healthRegenRate * engine::GameTime().delta_time, false);

    if (usePlayerHunger) {
        ShowReadOut(hungerGuiObjInstance, true);
        // UpdateHunger stamps lastHungerTime itself, which is what starts the next interval. It
        // can also be called from elsewhere, and that delays the next tick in the same way.
        if (now > lastHungerTime + hungerInterval) UpdateHunger(1.0f);
        // The exact comparison works because UpdateHunger clamps the value to this very maximum.
        if (hungerPoints == maxHungerPoints && now > lastStarveTime + starveInterval && hitPoints > 0.0f) {
            // The amount is added, so starvation takes health away just when starveDmgAmt is
            // negative: 50 with -5 leaves 45.
            HealPlayer(starveDmgAmt, true);
            if (GameManager* hub = GameManager::instance()) hub->BloodScreenEffects(true);
            if (hitPoints < 1.0f) Object().SendMessage("Die");
            // Starving counts as damage for regeneration, so the player does not heal between the
            // ticks if they come faster than healthRegenDelay.
            timeLastDamaged = now;
            lastStarveTime = now;
        }
    } else {
        ShowReadOut(hungerGuiObjInstance, false);
    }

    if (usePlayerThirst) {
        ShowReadOut(thirstGuiObjInstance, true);
        // Thirst takes no health here; at its maximum UpdateThirst turns on a screen effect
        // instead.
        if (now > lastThirstTime + thirstInterval) UpdateThirst(1.0f);
    } else {
        ShowReadOut(thirstGuiObjInstance, false);
    }
}

// The scale runs upward from fed to starving, so food passes a negative amount. With a maximum of
// 100, 98 plus 5 stops at 100.
void FPSPlayer::UpdateHunger(float hungerAmt) {
    if (hitPoints < 1.0f) return;
    hungerPoints = std::clamp(hungerPoints + hungerAmt, 0.0f, maxHungerPoints);
    WriteNumber(hungerGuiObjInstance, hungerPoints);
    // Both limits are exclusive: 65 keeps the normal colour, 66 is yellow and 86 is red.
    ColourNumber(hungerGuiObjInstance, hungerPoints > 85.0f   ? &kDangerRed
                                       : hungerPoints > 65.0f ? &kWarningYellow
                                                              : nullptr);
    lastHungerTime = Now();
}

void FPSPlayer::UpdateThirst(float thirstAmt) {
    if (hitPoints < 1.0f) return;
    thirstPoints = std::clamp(thirstPoints + thirstAmt, 0.0f, maxThirstPoints);
    GameManager* hub = GameManager::instance();
    // Called on each change with the present state, so a drink that brings thirst under the
    // maximum passes false.
    if (hub != nullptr) hub->RnuThirstEffect(thirstPoints == maxThirstPoints);
    WriteNumber(thirstGuiObjInstance, thirstPoints);
    if (hub != nullptr)
        if (Health_circle* ring = hub->health_circle.Get()) ring->UpdateThirstStats(thirstPoints);
    lastThirstTime = Now();
}

void FPSPlayer::HealPlayer(float healAmt, bool /*isHungryThirsty*/) {
    // Healing cannot bring back a player below 1 health; this also stops regeneration after death.
    if (hitPoints < 1.0f) return;
    hitPoints = hitPoints + healAmt > maximumHitPoints ? maximumHitPoints : hitPoints + healAmt;
    // ApplyDamage sets the injured state below 20 and this clears it above 20, so exactly 20
    // leaves the state as it was. A starvation loss comes through here too but never sets it.
    if (hitPoints > 20.0f)
        if (FPSRigidBodyWalker* walker = FPSWalkerComponent.Get()) walker->SetIsBadlyInjured(false);
    WriteHealth();
    ShowHealthOnRing();
}

void FPSPlayer::WriteHealth() {
    WriteNumber(healthGuiObjInstance, hitPoints);
    // Here the limits are inclusive and low values are bad: 25 is red, 40 is yellow and 41 has the
    // normal colour.
    ColourNumber(healthGuiObjInstance, hitPoints <= 25.0f   ? &kDangerRed
                                       : hitPoints <= 40.0f ? &kWarningYellow
                                                            : nullptr);
}

void FPSPlayer::ShowHealthOnRing() const {
    if (GameManager* hub = GameManager::instance())
        if (Health_circle* ring = hub->health_circle.Get()) ring->UpdateHealthStats(hitPoints);
}

// Shows two marks for each hit, one per axis. An attacker at local (2, 0, -3) gives 2 for z and 1
// for x. A value of exactly zero falls to 2 or 3, so an attacker straight ahead still gets a side
// mark.
void FPSPlayer::RelativePositionDetector(engine::Transform* attacker) {
    if (attacker == nullptr) return;
    const engine::Vector3 local = GetTransform().InverseTransformDirection(attacker->Position() - GetTransform().Position());
    if (GameManager* hub = GameManager::instance()) {
        hub->ShowDirectionEnemyAttack(local.z > 0.0f ? 0 : 2);
        hub->ShowDirectionEnemyAttack(local.x > 0.0f ? 1 : 3);
    }
}

bool FPSPlayer::Blocks(const engine::Transform* attacker, bool isMeleeAttack) {
    const WeaponBehavior* weapon = WeaponBehaviorComponent.Get();
    // Damage without an attacker, such as from the surroundings, has no direction and cannot be
    // blocked.
    if (attacker == nullptr || weapon == nullptr) return false;
    engine::Vector3 toward = attacker->Position() - GetTransform().Position();
    // An attacker at the same position has no direction; normalizing a zero vector would give NaN,
    // so zero is used and blockAngle becomes 0.
    toward = glm::length(toward) > 1e-6f ? glm::normalize(toward) : engine::Vector3(0.0f);
    // Despite its name this is a cosine: 1 straight ahead, 0 at the side, negative behind. It is
    // stored even when the block fails.
    blockAngle = glm::dot(toward, GetTransform().Forward());
    // Blocking needs a zoom that acts as a block, held at this moment, and a weapon whose last
    // shot is more than fireRate seconds old. A blockCoverage of 0.5 accepts attackers within 60
    // degrees of forward; a higher value narrows the arc.
    return weapon->zoomIsBlock && weapon->blockDefenseAmt > 0.0f && zoomed &&
           (!weapon->onlyBlockMelee || isMeleeAttack) && Now() > weapon->shootStartTime + weapon->fireRate &&
           blockAngle > weapon->blockCoverage;
}

void FPSPlayer::ShowBlock() {
    if (otherfx && WeaponBehaviorComponent) otherfx->PlayOneShot(WeaponBehaviorComponent->blockSound, 1.0f);
    engine::SceneObject* particles = blockParticles.Get();
    engine::Transform* camera = mainCamTransform.Get();
    if (particles == nullptr || camera == nullptr) return;
    const CameraControl* control = CameraControlComponent.Get();
    // In third person the two camera distances add up to how far the camera stands behind the eye,
    // so the particles appear blockParticlesPos in front of the eye and not in front of the
    // camera.
    const float distance =
        blockParticlesPos + (control != nullptr ? control->zoomDistance + control->currentDistance : 0.0f);
    particles->GetTransform().SetPosition(camera->Position() + camera->Forward() * distance);
    // Children are started one at a time just when the parent has no particle system of its own,
    // and this goes one level deep.
    if (auto system = particles->GetComponent<engine::ParticleSystemComponent>()) system->Play(true);
    else
        for (engine::Transform* child : particles->GetTransform().Children())
            if (auto child_system = child->Object().GetComponent<engine::ParticleSystemComponent>())
                child_system->Play(true);
}

void FPSPlayer::ApplyDamage(float damage, engine::Transform* attacker, bool isMeleeAttack, bool isVomitAttack) {
    // A hit on a dead player has no effect beyond tidying the number. With showHpUnderZero the
    // negative health is kept.
    if (hitPoints < 1.0f) {
        if (!showHpUnderZero) hitPoints = 0.0f;
        return;
    }
    RelativePositionDetector(attacker);
    // Decided before any state changes, since it reads zoomed, which the end of this method may
    // clear.
    const bool blocked = Blocks(attacker, isMeleeAttack);
    if (blocked) {
        ShowBlock();
        blockState = true;
        // Blocks returns true just with a weapon present, so the reference is valid here. A
        // blockDefenseAmt of 0.8 turns 20 damage into 4, and everything below works with the
        // reduced figure.
        damage *= 1.0f - WeaponBehaviorComponent->blockDefenseAmt;
    }

    // Stamped for blocked and invulnerable hits as well, so these also hold back regeneration.
    timeLastDamaged = Now();
    FPSRigidBodyWalker* walker = FPSWalkerComponent.Get();
    if (!invulnerable) {
        hitPoints -= damage;
        if (hitPoints < 20.0f && walker != nullptr) walker->SetIsBadlyInjured(true);
    }
    WriteHealth();
    GameManager* hub = GameManager::instance();
    if (!blocked && hub != nullptr) hub->BloodScreenEffects(!isVomitAttack);
    // Runs after the loss because the choice of sound looks at the remaining health.
    PlayPain(damage, blocked, isMeleeAttack);
    KickView(damage, blocked);

    // With hitCancelsBlock the hit ends the zoom, which Blocks requires, so the next hit is not
    // blocked until the player zooms again. Otherwise the stance stays and just the blocked flag
    // is cleared.
    if (WeaponBehavior* weapon = WeaponBehaviorComponent.Get(); weapon != nullptr && weapon->zoomIsBlock) {
        if (weapon->hitCancelsBlock)
            zoomed = false;
        else
            blockState = false;
    }
    if (hitPoints <= 1.0f) Object().SendMessage("Die");
    // Comes after the Die message, so the ring shows the final health on a fatal hit too.
    ShowHealthOnRing();
}

void FPSPlayer::PlayPain(float damage, bool blocked, bool isMeleeAttack) {
    const float now = Now();
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.Get();
    // While the player holds his breath the drowning sound is the one choice, even for a blocked
    // hit, and the ordinary cries are skipped even when it is not played.
    if (walker != nullptr && walker->holdingBreath) {
        if (now > gotHitTimer && painDrown) {
            Play(painDrown);
            gotHitTimer = now + engine::Random::Range(0.5f, 0.75f);
        }
        return;
    }
    // The two size tests protect the random picks of index 0 or 1 below, and they silence the
    // Vomit case as well. A blocked hit returns before the timer is moved, so it does not delay
    // the next cry.
    if (blocked || now <= gotHitTimer || painLittle.size() < 2 || painBig.size() < 2) return;
    switch (PainFor(damage, isMeleeAttack, hitPoints)) {
        case PainKind::Big: Play(painBig[static_cast<size_t>(engine::Random::Range(0, 2))]); break;
        case PainKind::Vomit: Play(paintVomiti); break;
        case PainKind::Little: Play(painLittle[static_cast<size_t>(engine::Random::Range(0, 2))]); break;
    }
    // The next cry waits 0.5 to 0.75 s, which keeps rapid hits from piling up sounds. The drowning
    // branch shares this timer.
    gotHitTimer = now + engine::Random::Range(0.5f, 0.75f);
}

void FPSPlayer::KickView(float damage, bool blocked) {
    engine::Transform* camera = mainCamTransform.Get();
    const CameraControl* control = CameraControlComponent.Get();
    // The third-person view gets no kick.
    if (camera == nullptr || (control != nullptr && control->thirdPersonActive)) return;
    const int k1 = KickDegrees();
    const int k2 = KickDegrees();
    const engine::Vector3 angles = camera->LocalEulerAngles();
    // This is a far target that the view never reaches, since just a share of the way is taken: 50
    // degrees on one axis with a factor of 0.15 turns it about 7.5. The roll is kept.
    const engine::Quaternion target = engine::Euler(Wrap360(angles.x) - static_cast<float>(k1),
                                                    Wrap360(angles.y) - static_cast<float>(k2), Wrap360(angles.z));
    const WeaponBehavior* weapon = WeaponBehaviorComponent.Get();
    const bool zoomed_without_block = zoomed && weapon != nullptr && !weapon->zoomIsBlock;
    const float factor = ViewKickFactor(damage, blocked, zoomed_without_block, painScreenKickAmt);
    // Written straight to the camera. CameraControl::EaseKick finds the difference on its next
    // late frame and eases it away, so nothing has to undo it here.
    camera->SetLocalRotation(engine::Slerp(camera->LocalRotation(), target, factor));
}

void FPSPlayer::Play(const Clip& clip) {
    if (otherfx) otherfx->PlayOneShot(clip, 1.0f);
}

// Runs once: a starvation tick or a hit at exactly 1 health must not end the level twice.
void FPSPlayer::Die() {
    if (dead_) return;
    // Set before the effects, so anything called below that leads back to Die returns at once.
    dead_ = true;
    bulletTimeActive = false;
    if (CameraControl* camera = CameraControlComponent.Get()) camera->DieEffectOnCamera();
    FPSRigidBodyWalker* walker = FPSWalkerComponent.Get();
    // The walker's drowning state picks the sound; without a walker the ordinary one plays.
    Play(walker != nullptr && walker->drowning ? dieDrown : die);
    StopWalking();
    FadeScreen(3.0f, false);
    // The scene's driver is told last, when the sound, the halt and the fade are already started.
    // Without a hub or a driver the death stays with these effects.
    if (GameManager* hub = GameManager::instance())
        if (BaseSceneGameplay* driver = hub->current_scene_gameplay.Get()) driver->OnCharacterDeath();
}

// Pushes the present health and thirst to the displays without changing them, for use after the
// values were set directly. Hunger is not refreshed here.
void FPSPlayer::ShowVitals() {
    WriteHealth();
    ShowHealthOnRing();
    WriteNumber(thirstGuiObjInstance, thirstPoints);
    if (GameManager* hub = GameManager::instance())
        if (Health_circle* ring = hub->health_circle.Get()) ring->UpdateThirstStats(thirstPoints);
}

void FPSPlayer::RestartMap() {
    // Undoes slow motion, as the scale would otherwise stay on the whole game.
    engine::GameTime().time_scale = 1.0f;
    FadeScreen(2.0f, false);
    restarting = true;
    StopWalking();
    // A held trigger would otherwise leave the weapon marked as shooting during the fade.
    if (WeaponBehavior* weapon = WeaponBehaviorComponent.Get()) weapon->shooting = false;
}

// Each fade is a fresh copy of the template: the one fading in goes once clear, one fading out stays black.
void FPSPlayer::FadeScreen(float fadeLength, bool fadeIn) {
    if (!levelLoadFadeObj) return;
    engine::Ref<engine::SceneObject> copy = engine::Instantiate(Object().GetWorld(), *levelLoadFadeObj);
    if (!copy) return;
    if (auto fade = copy->GetComponent<LevelLoadFade>()) fade->FadeAndLoadLevel(kBlack, fadeLength, fadeIn);
}

void FPSPlayer::StopWalking() {
    FPSRigidBodyWalker* walker = FPSWalkerComponent.Get();
    if (walker == nullptr) return;
    // Zeroes the input once at the time of the call and does not lock it.
    walker->inputX = 0.0f;
    walker->inputY = 0.0f;
    walker->cancelSprint = true;
}

}  // namespace kestro
