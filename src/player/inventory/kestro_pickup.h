#pragma once
// Base of every world pickup that goes into the inventory: its identity hash,
// its trigger or use-ray box, its removal when its item is already saved, a
// pooled highlight while it is active, and its picture or pick-up button when
// the player comes near.
#include <string_view>

#include "engine/audio/audio_clip_asset.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "game_flow/helpers.h"

namespace engine {
class BoxCollider;
class ParticleSystemComponent;
}  // namespace engine

namespace kestro {

class ItemPickupEvent;

class KestroPickup : public engine::Component {
    KESTRO_COMPONENT(KestroPickup, engine::Component)

public:
    using Clip = engine::AssetRef<engine::AudioClipAsset>;

    Helpers::PickupType type = Helpers::PickupType::PUZZLE;
    bool should_be_flushed = false;  // taken, about to be destroyed
    int pickup_hash = 0;
    engine::Ref<engine::ParticleSystemComponent> pickup_particle;
    engine::Ref<engine::Transform> particle_parent;
    engine::Ref<engine::BoxCollider> triggerBox;
    engine::Ref<engine::BoxCollider> collisionBox;
    engine::AssetRef<engine::Asset> itemIndicatorImage;
    bool hasCustomCollider = false;
    bool hasAutoPickPuzzleItem = false;

    // Set-up runs at creation, before the first enable.
    void OnCreate() final { SetUp(); }
    void OnEnable() override { ShowPickupParticle(); }
    void OnDisable() override { HidePickupParticle(false); }

    // Subclasses set their type, then run this.
    virtual void SetUp();
    // With `destroy_pickup` the pickup leaves the scene for good, its highlight back in the pool.
    virtual void HidePickupParticle(bool destroy_pickup);
    virtual void PickUpItem();
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // What the pick-up button does when clicked: nothing for a plain pickup.
    virtual void PickUpItemEvent() {}

    static bool Pickup_Match_anItem_in_Inventory(int hash, Helpers::PickupType type);
    void ShowPickupParticle();
    // Arrows stuck in the pickup fall free, to be picked up again.
    void FreePooledObjects();

    static std::string_view HighlightKey(Helpers::PickupType type);

protected:
    // The pick-up button pattern: one button while the player stands in the trigger,
    // whose click runs PickUpItemEvent; the button goes when taken or left.
    void ButtonTriggerEnter(const engine::Collider& other, engine::Ref<ItemPickupEvent>& button, bool& triggered);
    static void ButtonTriggerExit(const engine::Collider& other, engine::Ref<ItemPickupEvent>& button, bool& triggered);
    // At the pickup: volume 0.75, fully 3D, 1 to 500 m.
    void PlayAtPickup(const Clip& clip) const;

private:
    engine::Ref<ItemPickupEvent> plain_button_;  // a plain pickup's button, so it has a handler and goes on exit
    bool plain_triggered_ = false;
};

}  // namespace kestro
