#pragma once
// A water-bottle slot of the inventory page: a tap drinks the last bottle.
#include <vector>

#include "engine/audio/audio_clip_asset.h"
#include "player/inventory/base_inventory_item.h"
#include "player/inventory/kestro_pickup_model.h"

namespace kestro {

class DrinkView : public BaseInventoryItem {
    KESTRO_COMPONENT(DrinkView, BaseInventoryItem)

public:
    engine::AssetRef<engine::AudioClipAsset> use_sound;
    engine::AssetRef<engine::AudioClipAsset> empty_sound;
    std::vector<DrinkPickupModel> bottles;
    int _number_of_bottles = 0;
    engine::Ref<engine::Text> bottles_number_txt;

    // One level down in its slot.
    int number_in_inventory_system() const override { return ParentSlotNumber(); }
    void OnTap() override { Consume(); }

    int number_of_bottles() const { return _number_of_bottles; }
    // Shown, and copied to the hub's count that the water balancer reads.
    void set_number_of_bottles(int count);
    void AddANewBottle(const DrinkPickupModel& bottle);
    // Only a thirsty player drinks (thirst above 1).
    void Consume();
};

}  // namespace kestro
