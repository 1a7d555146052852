/*
 * Gives the level's pickups their shared behaviour: identity, collider, pooled highlight, HUD
 * button and removal. SetUp comes first, since it makes the hash and borrows the highlight that
 * ShowPickupParticle and HidePickupParticle use. A player entering the trigger gets a button whose
 * callback is PickUpItemEvent, and leaving takes it away. Derived pickups set their type before
 * SetUp and may keep their own button and flag, passed by reference to the trigger helpers.
 */
#include "player/inventory/kestro_pickup.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/audio/audio_service.h"
#include "engine/core/describer.h"
#include "engine/core/enum_names.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/value_hash.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particles/particle_system_component.h"
#include "engine/ui/image.h"
#include "game_flow/game_manager.h"
#include "game_flow/object_pool.h"
#include "game_flow/ui/item_pickup_event.h"
#include "player/inventory/pickup_button.h"
#include "player/weapons/arrow_object.h"

namespace kestro {
namespace {

// Indexed by the numeric value of PickupType in SetUp, so the order must match the enum and a new
// type needs a name here.
constexpr const char* kTypeNames[] = {"PUZZLE", "WEAPON", "HEALTH_KIT", "WATER", "WOOD", "AMMO", "ARROW"};

// Searches two levels, the records and then the model list inside each; the member pointer selects
// that list, so weapons, kits and bottles share one search.
template <class Record, class Model>
bool AnyHash(const std::vector<Record>& records, std::vector<Model> Record::*models, int hash) {
    return std::any_of(records.begin(), records.end(), [&](const Record& record) {
        return std::any_of((record.*models).begin(), (record.*models).end(),
                           [&](const Model& model) { return model.hash == hash; });
    });
}

}  // namespace

KESTRO_REGISTER(KestroPickup)

void KestroPickup::Describe(engine::Describer<KestroPickup>& d) {
    d.Field("type", &KestroPickup::type)
        .Field("should_be_flushed", &KestroPickup::should_be_flushed)
        .Field("pickup_hash", &KestroPickup::pickup_hash)
        .Field("pickup_particle", &KestroPickup::pickup_particle)
        .Field("particle_parent", &KestroPickup::particle_parent)
        .Field("triggerBox", &KestroPickup::triggerBox)
        .Field("collisionBox", &KestroPickup::collisionBox)
        .Field("itemIndicatorImage", &KestroPickup::itemIndicatorImage)
        .Field("hasCustomCollider", &KestroPickup::hasCustomCollider)
        .Field("hasAutoPickPuzzleItem", &KestroPickup::hasAutoPickPuzzleItem)
        .Method("PickUpItem", &KestroPickup::PickUpItem)
        .Method("PickUpItemEvent", &KestroPickup::PickUpItemEvent);
}

// The same key takes a highlight from the pool and gives it back, so the type must not change
// between SetUp and removal.
std::string_view KestroPickup::HighlightKey(Helpers::PickupType type) {
    switch (type) {
        case Helpers::PickupType::WEAPON:
        case Helpers::PickupType::AMMO:
        case Helpers::PickupType::ARROW: return "highlight_pickup_weapon";
        case Helpers::PickupType::HEALTH_KIT: return "highlight_pickup_health";
        case Helpers::PickupType::WATER: return "highlight_pickup_water";
        case Helpers::PickupType::WOOD: return "highlight_pickup_wood";
        default: return "highlight_pickup_puzzle";
    }
}

void KestroPickup::SetUp() {
    const engine::Vector3 at = GetTransform().Position();
    char position[96];
    std::snprintf(position, sizeof(position), "(%.2f, %.2f, %.2f)", at.x, at.y, at.z);
    // The hashed text joins position, type name and a random number, as in "(1.00, 2.00,
    // 3.00)WATER57", so pickups of one type at the same spot can still differ.
    pickup_hash = engine::HashText(std::string(position) +
                                   kTypeNames[static_cast<int>(type)] +
                                   std::to_string(engine::Random::Range(0, 10000000)));
    if (GetTransform().ChildCount() > 0) particle_parent = engine::Ref<engine::Transform>(GetTransform().GetChild(0));
    switch (type) {
        case Helpers::PickupType::WEAPON:
        case Helpers::PickupType::HEALTH_KIT:
        case Helpers::PickupType::WOOD:
        case Helpers::PickupType::AMMO:
            // A trigger box assigned beforehand is kept, and hasCustomCollider also preserves its
            // size.
            if (!triggerBox) triggerBox = GetComponent<engine::BoxCollider>();
            if (triggerBox) {
                triggerBox->is_trigger = true;
                if (!hasCustomCollider) triggerBox->size = engine::Vector3(5.0f);
            }
            Object().SetTag("Untagged");
            break;
        default:
            // Puzzles, water and arrows land here: their box stays solid unless the item is picked
            // up automatically, when it becomes a trigger.
            collisionBox = GetComponent<engine::BoxCollider>();
            if (collisionBox) collisionBox->is_trigger = hasAutoPickPuzzleItem;
            break;
    }
    if (Pickup_Match_anItem_in_Inventory(pickup_hash, type)) {
        // Nothing more: a highlight parented here would be lost to the pool.
        Object().GetWorld().Destroy(&Object());
        return;
    }
    GameManager* hub = GameManager::instance();
    ObjectPool* pool = hub != nullptr ? hub->pool.Get() : nullptr;
    if (pool == nullptr || !particle_parent) return;
    const engine::Ref<engine::SceneObject> highlight = pool->GetItem(HighlightKey(type), 1);
    if (!highlight) return;
    pickup_particle = highlight->GetComponent<engine::ParticleSystemComponent>();
    // The highlight waits inactive until ShowPickupParticle switches it on.
    highlight->SetActive(false);
    highlight->GetTransform().SetParent(particle_parent.Get(), false);
    highlight->GetTransform().SetPosition(particle_parent->Position());
}

// Looks for a hash in the saved game's records of the matching kind. Wood and ammo are searched
// among the weapons' pickups. Arrows have no record and give false, as does a missing hub, so
// SetUp then keeps the pickup.
bool KestroPickup::Pickup_Match_anItem_in_Inventory(int hash, Helpers::PickupType type) {
    const GameManager* hub = GameManager::instance();
    if (hub == nullptr) return false;
    const GameProgressionRecord& saved = hub->current_saved_game;
    switch (type) {
        case Helpers::PickupType::PUZZLE:
            return std::any_of(saved.puzzle_record.begin(), saved.puzzle_record.end(),
                               [&](const PuzzleRecord& record) { return record.hash == hash; });
        case Helpers::PickupType::WEAPON:
        case Helpers::PickupType::WOOD:
        case Helpers::PickupType::AMMO: return AnyHash(saved.weapon_record, &WeaponRecord::pickups, hash);
        case Helpers::PickupType::HEALTH_KIT: return AnyHash(saved.health_record, &HealthKitRecord::kits, hash);
        case Helpers::PickupType::WATER: return AnyHash(saved.drink_record, &DrinkRecord::bottles, hash);
        default: return false;
    }
}

void KestroPickup::ShowPickupParticle() {
    if (type == Helpers::PickupType::ARROW || !pickup_particle) return;
    pickup_particle->Object().SetActive(true);
    pickup_particle->Play();
}

// Passing false hides the pickup only while its highlight is emitting; passing true also recycles
// the highlight and destroys the pickup, whatever the highlight is doing.
void KestroPickup::HidePickupParticle(bool destroy_pickup) {
    const bool emitting = pickup_particle && pickup_particle->IsEmitting();
    // A used-up pickup goes whether or not its highlight shows, or it could be taken again.
    if (!emitting && !destroy_pickup) return;
    if (emitting) pickup_particle->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    Object().SetActive(false);
    if (!destroy_pickup) return;
    GameManager* hub = GameManager::instance();
    // The highlight hangs below this pickup, so it goes back to the pool before Destroy takes the
    // children too.
    if (pickup_particle)
        if (ObjectPool* pool = hub != nullptr ? hub->pool.Get() : nullptr)
            pool->RecycleItem(&pickup_particle->Object(), HighlightKey(type));
    should_be_flushed = true;
    Object().GetWorld().Destroy(&Object());
}

void KestroPickup::PickUpItem() {
    GameManager* hub = GameManager::instance();
    if (hub == nullptr) return;
    if (type != Helpers::PickupType::PUZZLE) {
        // Repeated calls during one visit must not stack buttons; OnTriggerExit clears the flag.
        if (!plain_triggered_)
            plain_button_ = OfferPickupButton(*this, itemIndicatorImage, [this] { PickUpItemEvent(); });
        plain_triggered_ = true;
    } else if (itemIndicatorImage) {
        hub->ItemIndicator(itemIndicatorImage);
    }
}

void KestroPickup::OnTriggerEnter(engine::Collider& other) {
    if (other.Object().Tag() == "Player") PickUpItem();
}

void KestroPickup::OnTriggerExit(engine::Collider& other) {
    if (other.Object().Tag() != "Player") return;
    ButtonTriggerExit(other, plain_button_, plain_triggered_);
    if (GameManager* hub = GameManager::instance())
        if (engine::Image* picture = hub->itemIndicatorButton.Get())
            if (engine::Transform* prompt = picture->GetTransform().Parent()) prompt->Object().SetActive(false);
}

// Offers one button per visit. The caller owns the reference and the flag, so HealthPickup can
// pass its own pair while the base uses its plain one.
void KestroPickup::ButtonTriggerEnter(const engine::Collider& other, engine::Ref<ItemPickupEvent>& button,
                                      bool& triggered) {
    if (other.Object().Tag() != "Player" || triggered) return;
    triggered = true;
    // The callback keeps a bare pointer to this pickup, so the button must be gone before the
    // pickup is. PickUpItemEvent is virtual, so the derived version runs.
    button = OfferPickupButton(*this, itemIndicatorImage, [this] { PickUpItemEvent(); });
}

void KestroPickup::ButtonTriggerExit(const engine::Collider& other, engine::Ref<ItemPickupEvent>& button,
                                     bool& triggered) {
    if (other.Object().Tag() != "Player") return;
    triggered = false;
    RemovePickupButton(button);
}

void KestroPickup::PlayAtPickup(const Clip& clip) const {
    if (!clip) return;
    auto* audio = Object().GetWorld().GetService<engine::AudioService>();
    if (audio == nullptr) return;
    engine::AudioSourceSettings settings = engine::PointSoundSettings();
    settings.volume = 0.75f;
    settings.min_distance = 1.0f;
    settings.max_distance = 500.0f;
    // The audio service plays the clip at a point, not through a component here, so it does not
    // depend on this object staying active.
    audio->PlayClipAtPoint(clip, GetTransform().Position(), settings);
}

// Releases arrows that are direct children. They are collected first because detaching changes the
// child list: with arrows at 0 and 1, freeing 0 during the scan would move the other to 0 and the
// loop would miss it.
void KestroPickup::FreePooledObjects() {
    std::vector<engine::Ref<ArrowObject>> stuck;
    for (int i = 0; i < GetTransform().ChildCount(); ++i)
        if (auto arrow = GetTransform().GetChild(i)->Object().GetComponent<ArrowObject>()) stuck.push_back(arrow);
    for (const auto& arrow : stuck) {
        arrow->GetTransform().SetParent(nullptr);
        // Physics takes over again and the collider turns solid, so a freed arrow no longer hangs
        // where the pickup was.
        if (auto body = arrow->Object().GetComponent<engine::Rigidbody>()) body->is_kinematic = false;
        if (auto collider = arrow->Object().GetComponent<engine::Collider>()) collider->is_trigger = false;
        arrow->Object().SetTag("Usable");
    }
}

}  // namespace kestro
