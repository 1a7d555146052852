#pragma once
// A health-kit slot of the inventory page: a tap uses the last kit while the
// player is below full health.
#include <vector>

#include "engine/audio/audio_clip_asset.h"
#include "player/inventory/base_inventory_item.h"
#include "player/inventory/kestro_pickup_model.h"

namespace kestro {

class HealthkitView : public BaseInventoryItem {
    KESTRO_COMPONENT(HealthkitView, BaseInventoryItem)

public:
    engine::AssetRef<engine::AudioClipAsset> use_sound;
    engine::AssetRef<engine::AudioClipAsset> full_sound;
    engine::AssetRef<engine::AudioClipAsset> empty_sound;
    std::vector<HealthkitModel> kits;
    int _numberOfKits = 0;
    engine::Ref<engine::Text> healthkit_numbers_txt;

    // One level down in its slot, like the drinks.
    int number_in_inventory_system() const override { return ParentSlotNumber(); }
    void OnTap() override { Consume(); }

    int numberOfKits() const { return _numberOfKits; }
    // Shown, and copied to the hub's count that the health balancer reads.
    void set_numberOfKits(int count);
    void AddANewKit(const HealthkitModel& kit);
    void Consume();
};

}  // namespace kestro
