/*
 * Takes an arrow from launch to landing. Launch turns it into a moving trigger, and the first
 * solid contact outside the player's layers ends the flight. That contact detonates an explosive
 * arrow, damages an NPC, or may leave a pickup. The flying flag ties these together: contacts
 * count only after Launch, and one flight gives one landing.
 */
#include "player/weapons/arrow_object.h"

#include <array>
#include <string_view>

#include "enemies/damage_receivers.h"
#include "engine/core/describer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game_flow/game_manager.h"
#include "game_flow/helpers.h"
#include "player/fps_player.h"
#include "player/weapons/explosive_object.h"

namespace kestro {
namespace {

constexpr std::array<std::string_view, 5> kPickupSurfaces = {"Dirt", "Metal", "Wood", "Glass", "Stone"};
constexpr int kNpcLayer = 13;
// The player's own colliders; an arrow leaving the bow passes through them.
constexpr int kPlayerLayers[] = {11, 20};

// Tags must match exactly; an arrow in another surface stays stuck there without becoming a
// pickup.
bool LeavesPickup(std::string_view tag) {
    for (const auto surface : kPickupSurfaces)
        if (surface == tag) return true;
    return false;
}

}  // namespace

KESTRO_REGISTER(ArrowObject)

void ArrowObject::Describe(engine::Describer<ArrowObject>& d) {
    d.Field("AmmoPickupComponent", &ArrowObject::AmmoPickupComponent)
        .Field("explosive", &ArrowObject::explosive)
        .Field("damage", &ArrowObject::damage)
        .Field("damageAdd", &ArrowObject::damageAdd)
        .Field("flying", &ArrowObject::flying)
        .Method("SetReadyToBePickedUp", &ArrowObject::SetReadyToBePickedUp);
}

// References already set are kept, and only empty ones are filled from the arrow's own object.
void ArrowObject::OnCreate() {
    if (!AmmoPickupComponent) AmmoPickupComponent = Object().GetComponent<AmmoPickup>();
    if (!explosive) explosive = Object().GetComponent<ExplosiveObject>();
}

void ArrowObject::Launch(const engine::Vector3& velocity, float extraDamage) {
    if (AmmoPickupComponent) AmmoPickupComponent->SetEnabled(false);
    Object().SetTag("Untagged");
    // Added to what is already there: with damage 50, damageAdd 5 and extraDamage 10, a hit deals
    // 65.
    damageAdd += extraDamage;
    // As a trigger the arrow reports contact through OnTriggerEnter instead of bouncing off.
    if (auto collider = Object().GetComponent<engine::Collider>()) collider->is_trigger = true;
    if (auto body = Object().GetComponent<engine::Rigidbody>()) {
        // The body is made dynamic before it gets its velocity, since physics does not carry a
        // kinematic body along by its speed.
        body->is_kinematic = false;
        body->SetVelocity(velocity);
    }
    flying = true;
}

void ArrowObject::OnTriggerEnter(engine::Collider& other) {
    // Trigger volumes, such as a water zone, do not stop the arrow.
    if (!flying || other.is_trigger) return;
    for (const int layer : kPlayerLayers)
        if (other.Object().Layer() == layer) return;
    // Cleared before the hit is handled, so a further contact in the same flight returns at the
    // top.
    flying = false;
    // An explosive arrow neither sticks nor applies its own damage values; the explosion is the
    // whole effect.
    if (explosive) {
        explosive->Detonate();
        return;
    }
    if (auto body = Object().GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(engine::Vector3(0.0f));
        body->is_kinematic = true;
    }
    engine::SceneObject& target = other.Object();
    // As a child of what it hit, the arrow moves along with it.
    Object().GetTransform().SetParent(&target.GetTransform());
    if (target.Layer() == kNpcLayer) {
        Object().SetLayer(kStuckLayer);
        HitSource source;
        source.direction = GetTransform().Forward();
        source.isPlayer = true;
        GameManager* hub = GameManager::instance();
        FPSPlayer* player = hub != nullptr ? hub->RFPSPlayer() : nullptr;
        if (player != nullptr) source.attackerPosition = player->GetTransform().Position();
        // The target may carry either receiver, and each one present gets the same damage and
        // source.
        if (auto health = target.GetComponent<CharacterDamage>()) health->ApplyDamage(damage + damageAdd, source);
        if (auto part = target.GetComponent<LocationDamage>()) part->ApplyDamage(damage + damageAdd, source);
        if (player != nullptr) player->UpdateHitTime();
        // An NPC hit ends here, so it leaves no pickup whatever the target's tag.
        return;
    }
    if (LeavesPickup(target.Tag())) SetReadyToBePickedUp();
}

// Undoes the stuck state: the arrow leaves its parent, becomes solid and returns to physics. This
// happens even without a pickup component; only the pickup steps are then skipped.
void ArrowObject::SetReadyToBePickedUp() {
    if (AmmoPickupComponent) {
        AmmoPickupComponent->SetEnabled(true);
        AmmoPickupComponent->type = Helpers::PickupType::AMMO;
    }
    Object().SetLayer(0);
    GetTransform().SetParent(nullptr);
    if (auto collider = Object().GetComponent<engine::Collider>()) collider->is_trigger = false;
    if (auto body = Object().GetComponent<engine::Rigidbody>()) body->is_kinematic = false;
    if (AmmoPickupComponent) AmmoPickupComponent->ShowPickupParticle();
}

}  // namespace kestro
