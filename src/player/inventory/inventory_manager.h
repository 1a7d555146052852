#pragma once
// The inventory page over the running game. It keeps the weapon views' counts
// current, manages the two weapons carried on the HUD's panel (slot I the
// older, slot II the newer) and moves the inventory into the progress record
// at a save and back out of it when a level starts.
#include <vector>

#include "engine/audio/audio_clip_asset.h"
#include "engine/core/describer_fwd.h"
#include "game_flow/game_progression_record.h"
#include "game_flow/ui/base_ui_page.h"
#include "player/inventory/pickup_system.h"

namespace engine {
class TouchButton;
class TouchPanel;
}  // namespace engine

namespace kestro {

class FPSPlayer;

class InventoryManager : public BaseUIPage {
    KESTRO_COMPONENT(InventoryManager, BaseUIPage)

public:
    using Clip = engine::AssetRef<engine::AudioClipAsset>;
    using SlotButtons = std::vector<engine::Ref<engine::TouchButton>>;

    engine::Ref<FPSPlayer> _player;
    engine::Ref<PickupSystem> pickupSystem;
    engine::Ref<engine::TouchPanel> touch_cp;
    engine::Ref<engine::Component> touch_cp_addon;
    bool inventory_is_showing = false;
    SlotButtons carried_weapons_slot_I;   // by weapon number - 1
    SlotButtons carried_weapons_slot_II;
    std::vector<engine::Ref<WeaponView>> total_carried_weapons;  // oldest first, at most 2
    Clip inventory_sound;
    Clip sound_puzzle_use;
    Clip sound_puzzle_no_match;
    int counter = 1;  // the slot the next weapon takes while fewer than two are carried: 1 is I, -1 is II

    void OnDisable() override;
    void Initialize() override;

    void OpenInventory();
    void CloseInventory();
    void CongratPuzlleSolution();
    void AlertWrongPuzzle();
    bool Can_add_weapon_as_the_two_primary(WeaponView* weapon);
    void RefreshItemsBaseOnWhatsGoingOnInTheScene();
    // Throws when there is no record.
    void SaveItemsToGameRecord(GameProgressionRecord* record);
    void LoadSavedData(const GameProgressionRecord& load);
    void ExitGame();

    void RemoveCandidateCarriedWeapon(int weapon_to_remove);
    void SwapCarriedWeapons(int first_index, int second_index);
    void ToggleCarriedWeaponFX(engine::TouchButton* btn, bool enabled);
    void InitCarriedWeaponEvents(const SlotButtons& carried_weapons);
    void ResetCarriedWeapons();
    void FlushUnsavedItems();
    void GiveDefaultInventoryItems();

private:
    void Play(const Clip& clip) const;
    // The button at a weapon slot of a carried slot; null when there is none.
    static engine::TouchButton* SlotButton(const SlotButtons& slot, int index);
    // The first button whose panel is shown; -1 for none.
    static int FirstShown(const SlotButtons& slot);
    void LoadWeapons(const std::vector<WeaponRecord>& weapons);
};

}  // namespace kestro
