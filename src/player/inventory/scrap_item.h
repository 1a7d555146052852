#pragma once
// Scrap in the level: taken through the HUD pick-up button, it is added to the
// player's scrap and shown as it is converted.
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class ItemPickupEvent;

class ScrapItem : public engine::Component {
    KESTRO_COMPONENT(ScrapItem, engine::Component)

public:
    int amountOfScrap = 0;
    engine::AssetRef<engine::Asset> itemImage;
    engine::Ref<ItemPickupEvent> _itemPickupEvent;
    bool _hasTriggered = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void PickUpItemEvent();
};

}  // namespace kestro
