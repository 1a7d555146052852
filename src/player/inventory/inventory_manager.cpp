#include "player/inventory/inventory_manager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/touch_button.h"
#include "engine/input/touch_panel.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game_flow/audio_manager.h"
#include "game_flow/game_manager.h"
#include "player/fps_player.h"
#include "player/inventory/base_observer_carried_weapon.h"
#include "player/inventory/carried_records.h"
#include "player/inventory/hub_inventory.h"
#include "player/weapons/weapon_behavior.h"

namespace kestro {
namespace {

// A slot number read from "savegame.json" names a view, or the entry is left out.
template <class View>
View* SavedSlot(const std::vector<engine::Ref<View>>& views, int index, const char* list, const char* field) {
    // An index inside the range whose view reference is empty falls through to the same warning as
    // one outside it.
    if (index >= 0 && index < static_cast<int>(views.size()))
        if (View* view = views[static_cast<size_t>(index)].Get()) return view;
    engine::Log::Warning(std::string("savegame.json: ") + list + " entry with " + field + " " + std::to_string(index) +
                         " names no inventory slot; left out");
    return nullptr;
}

}  // namespace

KESTRO_REGISTER(InventoryManager)

void InventoryManager::Describe(engine::Describer<InventoryManager>& d) {
    d.Field("_player", &InventoryManager::_player)
        .Field("pickupSystem", &InventoryManager::pickupSystem)
        .Field("touch_cp", &InventoryManager::touch_cp)
        .Field("touch_cp_addon", &InventoryManager::touch_cp_addon)
        .Field("inventory_is_showing", &InventoryManager::inventory_is_showing)
        .Field("carried_weapons_slot_I", &InventoryManager::carried_weapons_slot_I)
        .Field("carried_weapons_slot_II", &InventoryManager::carried_weapons_slot_II)
        .Field("total_carried_weapons", &InventoryManager::total_carried_weapons)
        .Field("inventory_sound", &InventoryManager::inventory_sound)
        .Field("sound_puzzle_use", &InventoryManager::sound_puzzle_use)
        .Field("sound_puzzle_no_match", &InventoryManager::sound_puzzle_no_match)
        .Field("counter", &InventoryManager::counter)
        .Method("OpenInventory", &InventoryManager::OpenInventory)
        .Method("CloseInventory", &InventoryManager::CloseInventory)
        .Method("ExitGame", &InventoryManager::ExitGame)
        .Method("RefreshItemsBaseOnWhatsGoingOnInTheScene", &InventoryManager::RefreshItemsBaseOnWhatsGoingOnInTheScene);
}

// Switching the page off empties the slots and the carried list, so the inventory has to come back
// through LoadSavedData.
void InventoryManager::OnDisable() {
    BaseUIPage::OnDisable();
    FlushUnsavedItems();
    ResetCarriedWeapons();
}

void InventoryManager::Initialize() {
    BaseUIPage::Initialize();
    touch_cp = GetComponent<engine::TouchPanel>();
    touch_cp_addon = GetComponent<engine::Canvas>();
}

// Without a hub or an audio manager the clip is silently dropped, so callers need no checks of
// their own.
void InventoryManager::Play(const Clip& clip) const {
    if (GameManager* hub = GameManager::instance())
        if (AudioManager* audio = hub->audioManager.Get()) audio->PlayClip(clip, false);
}

void InventoryManager::OpenInventory() {
    Play(inventory_sound);
    GameManager* hub = GameManager::instance();
    if (hub != nullptr) {
        hub->AdjustCF2Canvas(touch_cp.Get(), touch_cp_addon.Get(), false);
        hub->ToggleHiddenHUDMode(false, false, true, false);
        // Stays on while the page is open; CloseInventory is what turns it off again.
        if (FPSPlayer* player = hub->RFPSPlayer()) player->bulletTimeActive = true;
    }
    // Puzzles are sorted before ShowUI, so the page does not appear in the old order.
    if (PickupSystem* pickups = pickupSystem.Get()) pickups->SortPuzzleInventory();
    ShowUI();
    inventory_is_showing = true;
    // Ammo may have changed since the page was last open, so the counts are read again from the
    // weapons.
    RefreshItemsBaseOnWhatsGoingOnInTheScene();
}

void InventoryManager::CloseInventory() {
    GameManager* hub = GameManager::instance();
    if (hub != nullptr && hub->closeButton) hub->closeButton->SetActive(true);
    Play(inventory_sound);
    if (hub != nullptr) {
        hub->AdjustCF2Canvas(touch_cp.Get(), touch_cp_addon.Get(), true);
        hub->ToggleHiddenHUDMode(true, false, false, false);
        if (FPSPlayer* player = hub->RFPSPlayer()) player->bulletTimeActive = false;
    }
    HideUI();
    inventory_is_showing = false;
}

void InventoryManager::CongratPuzlleSolution() { Play(sound_puzzle_use); }

void InventoryManager::AlertWrongPuzzle() { Play(sound_puzzle_no_match); }

// Puts a weapon into the carried pair, pushing out the oldest when two are held. True means the
// weapon is in the list afterwards, including when it was there already, though that case also
// plays the error sound. False is returned for a null view alone.
bool InventoryManager::Can_add_weapon_as_the_two_primary(WeaponView* weapon) {
    GameManager* hub = GameManager::instance();
    AudioManager* audio = hub != nullptr ? hub->audioManager.Get() : nullptr;
    if (weapon == nullptr) {
        if (audio != nullptr) Play(audio->weapon_carry_err);
        return false;
    }
    const auto listed = std::find_if(total_carried_weapons.begin(), total_carried_weapons.end(),
                                     [&](const engine::Ref<WeaponView>& carried) { return carried.Get() == weapon; });
    if (listed != total_carried_weapons.end()) {
        if (audio != nullptr) Play(audio->weapon_carry_err);
        return true;
    }
    const int slot = weapon->number_in_inventory_system();
    if (total_carried_weapons.size() >= 2) {
        RemoveCandidateCarriedWeapon(0);
        SwapCarriedWeapons(FirstShown(carried_weapons_slot_I), FirstShown(carried_weapons_slot_II));
        ToggleCarriedWeaponFX(SlotButton(carried_weapons_slot_II, slot), true);
    } else {
        ToggleCarriedWeaponFX(SlotButton(counter == 1 ? carried_weapons_slot_I : carried_weapons_slot_II, slot), true);
        counter = -counter;
    }
    // Appending keeps the list oldest first, which is why index 0 is the one to remove above.
    total_carried_weapons.emplace_back(*weapon);
    return true;
}

// Takes the player from the hub again and copies ammo from the weapons into their views. The view
// at index i belongs to weapon i + 1, so weapon 0 has no view. Views of weapons the player does
// not have keep their last count.
void InventoryManager::RefreshItemsBaseOnWhatsGoingOnInTheScene() {
    GameManager* hub = GameManager::instance();
    _player = hub != nullptr ? engine::Ref<FPSPlayer>(hub->RFPSPlayer()) : engine::Ref<FPSPlayer>();
    PickupSystem* pickups = pickupSystem.Get();
    if (pickups == nullptr) return;
    for (size_t i = 0; i < pickups->weapon_views.size(); ++i) {
        // A weapon order shorter than the views ends the refresh.
        const auto weapon = HubWeaponAt(static_cast<int>(i) + 1);
        if (!weapon) return;
        // The view shows reserve and magazine together: 30 in reserve and 12 loaded give 42.
        if (weapon->haveWeapon)
            if (WeaponView* view = pickups->weapon_views[i].Get()) view->set_ammo(weapon->ammo + weapon->bulletsLeft);
    }
}

void InventoryManager::SaveItemsToGameRecord(GameProgressionRecord* record) {
    // The weapons hold the current ammo, so the views are refreshed before CarriedWeapons reads
    // them. This happens even when the null record then makes the method throw.
    RefreshItemsBaseOnWhatsGoingOnInTheScene();
    if (record == nullptr) throw std::invalid_argument("the game record you are trying to save is completely null");
    PickupSystem* pickups = pickupSystem.Get();
    if (pickups == nullptr) return;
    // Every level start shows two empty kit slots; writing them would change every save of
    // a game without kits. A slot the record already holds is written, emptied or not.
    std::vector<HealthKitRecord> kits = CarriedHealthKits(&pickups->healthkit_views);
    // An empty slot 1 is dropped when the record has no entry for it. If the record lists slot 0
    // and its last kit was just used, the empty entry stays, so that the used kit does not return
    // on the next load.
    std::erase_if(kits, [&](const HealthKitRecord& kit) {
        return kit.kits.empty() &&
               std::none_of(record->health_record.begin(), record->health_record.end(), [&](const HealthKitRecord& held) {
                   return held.health_kit_number == kit.health_kit_number;
               });
    });
    record->SetWeapons(CarriedWeapons(&pickups->weapon_views))
        .SetDrinks(CarriedDrinks(&pickups->drink_views))
        .SetHealthKits(kits)
        .SetPuzzles(CarriedPuzzles(&pickups->puzzle_views));
}

// Replaces the whole inventory with the record's. A record below level 1 is ignored and leaves the
// present items alone. Entries naming no slot are skipped one at a time, so a bad entry does not
// stop the rest from loading.
void InventoryManager::LoadSavedData(const GameProgressionRecord& load) {
    if (load.current_level < 1) return;
    // The loops below append to the views, so leftovers must go first or they would mix with the
    // saved items.
    FlushUnsavedItems();
    PickupSystem* pickups = pickupSystem.Get();
    if (pickups == nullptr) return;
    for (const DrinkRecord& drink : load.drink_record) {
        DrinkView* view = SavedSlot(pickups->drink_views, drink.drink_number, "drink_record", "drink_number");
        if (view == nullptr) continue;
        view->Object().SetActive(true);
        for (const DrinkPickupModel& bottle : drink.bottles) view->AddANewBottle(bottle);
    }
    for (const HealthKitRecord& kit : load.health_record) {
        HealthkitView* view =
            SavedSlot(pickups->healthkit_views, kit.health_kit_number, "health_record", "health_kit_number");
        if (view == nullptr) continue;
        view->Object().SetActive(true);
        // Kits are added through the view rather than assigned to its list, so the label and the
        // hub's count follow.
        for (const HealthkitModel& model : kit.kits) view->AddANewKit(model);
    }
    LoadWeapons(load.weapon_record);
    for (const PuzzleRecord& puzzle : load.puzzle_record)
        if (PuzzleView* view = SavedSlot(pickups->puzzle_views, puzzle.puzzle_number, "puzzle_record", "puzzle_number")) {
            view->Object().SetActive(true);
            // After a restart the view holds nothing: its item comes back from the record.
            view->AddPuzzle(KestroPickupModel(Helpers::PickupType::PUZZLE, puzzle.puzzle_number, puzzle.hash));
        }
    if (load.current_scrap < 0) {
        engine::Log::Warning("savegame.json: current_scrap " + std::to_string(load.current_scrap) +
                             " is negative; left out");
    } else if (load.current_scrap != 0) {
        // A saved 0 never gets here, so the player's present scrap count is then left as it is.
        if (GameManager* hub = GameManager::instance())
            if (FPSPlayer* player = hub->RFPSPlayer()) player->scrapsAmount = load.current_scrap;
        pickups->UpdateUIScrap();
    }
}

// Restores each weapon in its view and on the player. LoadSavedData has already checked that there
// is a pickup system, and this method relies on that. The carried state is reset before the loop,
// so flags from an earlier level cannot join those in the record.
void InventoryManager::LoadWeapons(const std::vector<WeaponRecord>& weapons) {
    PickupSystem* pickups = pickupSystem.Get();
    // The carried list starts empty at every level start, whether or not the page was switched off.
    ResetCarriedWeapons();
    InitCarriedWeaponEvents(carried_weapons_slot_I);
    InitCarriedWeaponEvents(carried_weapons_slot_II);
    for (const WeaponRecord& record : weapons) {
        WeaponView* view = SavedSlot(pickups->weapon_views, record.weapon_number, "weapon_record", "weapon_number");
        if (view == nullptr) continue;
        // Tested before the view is touched, so a rejected entry leaves its slot hidden and the
        // player's weapon unchanged.
        if (record.ammo < 0) {
            engine::Log::Warning("savegame.json: weapon_record entry with weapon_number " +
                                 std::to_string(record.weapon_number) + " has a negative ammo " +
                                 std::to_string(record.ammo) + "; left out");
            continue;
        }
        view->Object().SetActive(true);
        view->set_ammo(record.ammo);
        view->set_is_among_the_two_carried(record.is_among_the_two_carried);
        view->is_equipped = record.is_equipped;
        for (const WeaponPickupModel& model : record.pickups) view->AddWeapon(model);
        // The whole saved count goes to the reserve; the magazine fills when the weapon starts.
        if (const auto weapon = HubWeaponAt(record.weapon_number + 1)) {
            weapon->haveWeapon = true;
            weapon->ammo = record.ammo;
            // A refresh adds both counts, so a saved 42 must load as 42 plus 0; rounds left in the
            // magazine would be counted twice.
            weapon->bulletsLeft = 0;
        }
    }
}

void InventoryManager::ExitGame() {
    if (GameManager* hub = GameManager::instance()) hub->LoadScene(1, false, true, false);
}

// Drops one weapon from the list and clears its view's flag, so the next save does not record it
// as carried. The panels are left to the caller, and an index outside the list does nothing.
void InventoryManager::RemoveCandidateCarriedWeapon(int weapon_to_remove) {
    if (weapon_to_remove < 0 || weapon_to_remove >= static_cast<int>(total_carried_weapons.size())) return;
    const auto gone = total_carried_weapons.begin() + weapon_to_remove;
    if (WeaponView* view = gone->Get()) view->set_is_among_the_two_carried(false);
    total_carried_weapons.erase(gone);
}

void InventoryManager::SwapCarriedWeapons(int first_index, int second_index) {
    if (first_index < 0 || second_index < 0) return;
    ToggleCarriedWeaponFX(SlotButton(carried_weapons_slot_I, first_index), false);
    ToggleCarriedWeaponFX(SlotButton(carried_weapons_slot_I, second_index), true);
    ToggleCarriedWeaponFX(SlotButton(carried_weapons_slot_II, second_index), false);
}

// Works on the button's parent, which is the panel itself. A null button, a button without a
// parent or a parent without an image is ignored, so callers can pass the result of SlotButton
// unchecked.
void InventoryManager::ToggleCarriedWeaponFX(engine::TouchButton* btn, bool enabled) {
    if (btn == nullptr) return;
    engine::Transform* parent = btn->GetTransform().Parent();
    if (parent == nullptr) return;
    const auto panel = parent->Object().GetComponent<engine::Image>();
    if (!panel) return;
    if (enabled) {
        // The panel is made transparent before it is activated, so it fades in from nothing
        // instead of flashing at its previous alpha.
        panel->CrossFadeAlpha(0.0f, 0.0f, false);
        parent->Object().SetActive(true);
        panel->CrossFadeAlpha(1.0f, 1.0f, false);
    } else {
        panel->CrossFadeAlpha(0.0f, 1.0f, false);
        parent->Object().SetActive(false);
    }
}

// The label sits on the button's parent, the object ToggleCarriedWeaponFX switches on and off.
// Buttons without a parent or a label are passed over.
void InventoryManager::InitCarriedWeaponEvents(const SlotButtons& carried_weapons) {
    for (const auto& button : carried_weapons) {
        if (!button) continue;
        if (engine::Transform* parent = button->GetTransform().Parent())
            if (auto label = parent->Object().GetComponent<BaseObserverCarriedWeapon>()) label->Initialize();
    }
}

// Brings panels, view flags, list and counter back to the empty state together; resetting just
// some of them would leave the HUD and the next save disagreeing.
void InventoryManager::ResetCarriedWeapons() {
    for (const SlotButtons* slot : {&carried_weapons_slot_I, &carried_weapons_slot_II})
        for (const auto& button : *slot) ToggleCarriedWeaponFX(button.Get(), false);
    // A flag left on a view outside the list would save a third carried weapon.
    if (PickupSystem* pickups = pickupSystem.Get())
        for (const auto& view : pickups->weapon_views)
            if (view) view->set_is_among_the_two_carried(false);
    total_carried_weapons.clear();
    // An empty list goes with counter 1, so the next weapon takes slot I.
    counter = 1;
}

void InventoryManager::FlushUnsavedItems() {
    PickupSystem* pickups = pickupSystem.Get();
    if (pickups == nullptr) return;
    // The lists go too: what was taken after the last save must not come back with the record.
    for (const auto& view : pickups->weapon_views)
        if (view) {
            view->Object().SetActive(false);
            view->pickups.clear();
        }
    for (const auto& view : pickups->drink_views)
        if (view) {
            view->Object().SetActive(false);
            view->bottles.clear();
            // Clearing the list does not change the stored count, so it is set to zero separately.
            view->set_number_of_bottles(0);
        }
    for (const auto& view : pickups->healthkit_views)
        if (view) {
            view->Object().SetActive(false);
            view->kits.clear();
        }
    for (const auto& view : pickups->puzzle_views)
        if (view) view->Object().SetActive(false);
    // Must come last, because the loop over the kit views has just hidden the slots this shows
    // again.
    GiveDefaultInventoryItems();
}

// Shows the first two kit slots with no kits in them, or fewer if fewer views exist. Setting their
// count also writes 0 to the hub's kit count, so kits from a record have to be added afterwards.
void InventoryManager::GiveDefaultInventoryItems() {
    PickupSystem* pickups = pickupSystem.Get();
    if (pickups == nullptr) return;
    for (size_t i = 0; i < std::min<size_t>(2, pickups->healthkit_views.size()); ++i)
        if (HealthkitView* view = pickups->healthkit_views[i].Get()) {
            view->Object().SetActive(true);
            view->kits.clear();
            view->set_numberOfKits(0);
        }
}

engine::TouchButton* InventoryManager::SlotButton(const SlotButtons& slot, int index) {
    return index >= 0 && index < static_cast<int>(slot.size()) ? slot[static_cast<size_t>(index)].Get() : nullptr;
}

// Finds which weapon a carried slot displays by looking at the panels rather than the list. Both
// the button and its parent must be active, and the first match wins. The index can be passed
// straight to SlotButton.
int InventoryManager::FirstShown(const SlotButtons& slot) {
    for (size_t i = 0; i < slot.size(); ++i) {
        const engine::TouchButton* button = slot[i].Get();
        if (button == nullptr) continue;
        const engine::Transform* parent = button->GetTransform().Parent();
        if (parent != nullptr && parent->Object().ActiveSelf() && button->Object().ActiveSelf()) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace kestro
