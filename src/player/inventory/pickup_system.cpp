/*
 * Each Add call finds a slot view, stores a model in it and reports the pickup to
 * HUD_alert_pickup; wood does so only after the crafting countdown. The alert then runs through
 * SameItemAlert or NewItemAlert, and both end in AlertDisplay. These routines share
 * last_pickedup_item, the running counter and the transition flag, which AlertDisplay clears when
 * its time is up. Scrap display and puzzle sorting work apart from that chain.
 */
#include "player/inventory/pickup_system.h"

#include <algorithm>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_flow/game_manager.h"
#include "game_flow/ui/base_ui_page.h"
#include "player/fps_player.h"
#include "player/inventory/hub_inventory.h"
#include "player/inventory/inventory_manager.h"
#include "player/inventory/persian_digits.h"
#include "player/weapons/carried_weapons_events.h"
#include "player/weapons/weapon_behavior.h"

namespace kestro {
namespace {

// Also the window in which more of the same item adds to the shown count; every addition starts it
// afresh.
constexpr float kAlertSeconds = 3.0f;

void RaiseWeaponEvent(const WeaponBehavior& weapon, int weapon_num) {
    CarriedWeaponsEvents::WeaponFireInvocation(weapon_num, weapon.ammo, weapon.bulletsLeft);
}

}  // namespace

KESTRO_REGISTER(PickupSystem)

void PickupSystem::Describe(engine::Describer<PickupSystem>& d) {
    // last_pickedup_item and the routine handles are left out, as they matter only while an alert
    // is running.
    d.Field("pickup_alert", &PickupSystem::pickup_alert)
        .Field("newly_added_pickup", &PickupSystem::newly_added_pickup)
        .Field("newly_added_pickup_numbers", &PickupSystem::newly_added_pickup_numbers)
        .Field("weapon_views", &PickupSystem::weapon_views)
        .Field("drink_views", &PickupSystem::drink_views)
        .Field("healthkit_views", &PickupSystem::healthkit_views)
        .Field("puzzle_views", &PickupSystem::puzzle_views)
        .Field("arrow_craft_timer", &PickupSystem::arrow_craft_timer)
        .Field("sequential_pickup_counter", &PickupSystem::sequential_pickup_counter)
        .Field("arrow_craft_countdown", &PickupSystem::arrow_craft_countdown)
        .Field("pickupAlert_in_transition", &PickupSystem::pickupAlert_in_transition)
        .Field("scrapImage", &PickupSystem::scrapImage)
        .Field("amountOfScrap", &PickupSystem::amountOfScrap)
        .Field("totalScrapUi", &PickupSystem::totalScrapUi)
        .Field("originalPositions", &PickupSystem::originalPositions)
        .Method("UpdateUIScrap", &PickupSystem::UpdateUIScrap)
        .Method("SortPuzzleInventory", &PickupSystem::SortPuzzleInventory);
}

// AlertDisplay switches the object on again at the next pickup.
void PickupSystem::OnDisable() {
    if (engine::Animator* alert = pickup_alert.Get()) alert->Object().SetActive(false);
}

template <class View>
View* PickupSystem::SlotView(const std::vector<engine::Ref<View>>& views, int index, const char* kind) const {
    // The sign is tested before the cast, since a negative index would turn into a huge size_t. An
    // empty handle within range ends in the same warning as a bad index.
    if (index >= 0 && index < static_cast<int>(views.size()))
        if (View* view = views[static_cast<size_t>(index)].Get()) return view;
    engine::Log::Warning(std::string("PickupSystem: no ") + kind + " slot " + std::to_string(index));
    return nullptr;
}

// The new rounds are added to what the view already reports: 12 in the view and 30 in the model
// give 42. The event comes last, after the count and the stored model are up to date.
void PickupSystem::StackWeaponModel(WeaponView& view, const WeaponPickupModel& model, int alert_count) {
    view.Object().SetActive(true);
    view.set_ammo(model.ammo + view.ammo());
    view.AddWeapon(model);
    HUD_alert_pickup(model, alert_count);
    // Weapon numbers are one above slot indexes, so slot 1 raises the event for weapon 2.
    if (const auto weapon = HubWeaponAt(model.pickup_index + 1)) RaiseWeaponEvent(*weapon, model.pickup_index + 1);
}

void PickupSystem::AddWeaponPickup(int weapon_index, int ammo, int hash) {
    if (WeaponView* view = SlotView(weapon_views, weapon_index, "weapon"))
        StackWeaponModel(*view, WeaponPickupModel(weapon_index, ammo, hash), 1);
}

void PickupSystem::AddAmmoPickup(int weapon_index, int ammo, int hash) {
    const auto weapon = HubWeaponAt(weapon_index + 1);
    // Rounds for a weapon the player does not have are ignored: nothing is stored and no alert
    // appears.
    if (!weapon || !weapon->haveWeapon) return;
    WeaponView* view = SlotView(weapon_views, weapon_index, "weapon");
    if (view == nullptr) return;
    WeaponPickupModel model(weapon_index, ammo, hash);
    // Must precede StackWeaponModel: the type picks the alert's icon and keeps rounds from being
    // counted together with the weapon itself.
    model.type = Helpers::PickupType::AMMO;
    // The alert counts rounds here, so a box of 30 shows +30, while a weapon pickup counts as 1.
    StackWeaponModel(*view, model, ammo);
}

void PickupSystem::AddPuzzlePickup(int puzzle_index, int hash) {
    PuzzleView* view = SlotView(puzzle_views, puzzle_index, "puzzle");
    if (view == nullptr) return;
    const KestroPickupModel model(Helpers::PickupType::PUZZLE, puzzle_index, hash);
    view->Object().SetActive(true);
    view->AddPuzzle(model);
    // A count of 0 leaves the alert's number blank, as a puzzle item has no amount.
    HUD_alert_pickup(model, 0);
}

// A pickup of several kits or bottles offers its one model that many times: the
// stack keeps one per hash, so it leaves one item and announces the count.
void PickupSystem::AddHealthPickup(int healthkit_num, int number_of_kits, int health_per_kit, int hash) {
    HealthkitView* view = SlotView(healthkit_views, healthkit_num, "health kit");
    if (view == nullptr) return;
    const HealthkitModel model(healthkit_num, health_per_kit, hash);
    view->Object().SetActive(true);
    view->AddANewKit(model);
    HUD_alert_pickup(model, number_of_kits);
}

// Follows AddHealthPickup: the bottle count reaches the alert alone, so 3 bottles show +3 with a
// single model handed to the view.
void PickupSystem::AddDrinkPickup(int drink_number, int number_of_bottles, int health_per_bottle, int drink_per_bottle,
                                  int hash) {
    DrinkView* view = SlotView(drink_views, drink_number, "drink");
    if (view == nullptr) return;
    const DrinkPickupModel model(drink_number, health_per_bottle, drink_per_bottle, hash);
    view->Object().SetActive(true);
    view->AddANewBottle(model);
    HUD_alert_pickup(model, number_of_bottles);
}

// Only starts the crafting; the arrows, the slot model and the alert arrive when CraftArrows has
// finished its countdown.
void PickupSystem::AddWoodPickup(int arrow_amount, int hash) {
    if (GameManager* hub = GameManager::instance())
        if (InventoryManager* page = hub->inventoryManager.Get()) page->RefreshItemsBaseOnWhatsGoingOnInTheScene();
    StartRoutine(CraftArrows(HubWeaponAt(Helpers::WEAPON_BOW_RFPS), arrow_amount, hash));
}

// The bow is looked up once by the caller and may be empty, so each use below tests it. The timer
// and its fill are optional too: without them the countdown runs unseen.
engine::Routine PickupSystem::CraftArrows(engine::Ref<WeaponBehavior> bow, int arrow_amount, int hash) {
    engine::Image* fill = nullptr;
    if (engine::Animator* timer = arrow_craft_timer.Get()) {
        timer->SetTrigger(BaseUIPage::startloading_hash);
        if (auto image = timer->Object().GetComponent<engine::Image>()) fill = image.Get();
    }
    if (fill != nullptr) fill->SetFillAmount(0.0f);
    // Done when the countdown has passed, whatever the fill reads: a frame of 0 s at
    // the very end would otherwise divide 0 by 0 and never finish.
    float elapsed = 0.0f;
    // A countdown of zero or less skips the loop and the arrows are ready at once.
    while (elapsed < arrow_craft_countdown) {
        const float frame = engine::GameTime().delta_time;
        if (fill != nullptr) {
            const float amount = fill->FillAmount();
            // Closes the share of the remaining gap that this frame takes of the remaining time,
            // which gives an even fill. With a 2 s countdown and 0.5 s frames it reads 0.25, 0.5,
            // 0.75, 1. The clamp stops a frame longer than the time left from pushing it past 1.
            fill->SetFillAmount(amount + (1.0f - amount) * std::clamp(frame / (arrow_craft_countdown - elapsed), 0.0f, 1.0f));
        }
        // Added after the fill is set, because the division above needs the time left before this
        // frame.
        elapsed += frame;
        co_await engine::EndOfFrame();
    }
    // The weapon's own count grows only if haveWeapon is set; the slot model and the alert follow
    // either way.
    if (bow && bow->haveWeapon) bow->ammo += arrow_amount;
    if (WeaponView* view = SlotView(weapon_views, 1, "weapon")) view->AddWeapon(WeaponPickupModel(1, arrow_amount, hash));
    HUD_alert_pickup(WeaponPickupModel(1, arrow_amount, hash), arrow_amount);
    // Here the weapon's place among its siblings serves as its number, unlike the slot index plus
    // one in StackWeaponModel.
    if (bow) RaiseWeaponEvent(*bow, bow->GetTransform().SiblingIndex());
    StartRoutine(NotifyPlayerOfNewPickupForACertainPeriod());
    if (engine::Animator* timer = arrow_craft_timer.Get()) timer->SetTrigger(BaseUIPage::finishedloading_hash);
    if (fill != nullptr) fill->SetFillAmount(0.0f);
}

// Raises the event once more for the weapon in hand, so that its counts follow the bow's after
// five seconds. The held weapon is read after the wait, so a switch made meanwhile is respected.
engine::Routine PickupSystem::NotifyPlayerOfNewPickupForACertainPeriod() {
    co_await engine::Seconds(5.0f);
    const GameManager* hub = GameManager::instance();
    if (hub == nullptr) co_return;
    if (const auto held = HubWeaponAt(hub->last_weapon_held)) RaiseWeaponEvent(*held, held->GetTransform().SiblingIndex());
}

// The player's total must grow before UpdateUIScrap reads it: with 40 scraps, converting 15 shows
// 15 as the amount and 55 as the total.
void PickupSystem::ScrapConvertShow(const engine::AssetRef<engine::Asset>& imageItem, int amountScrap) {
    if (engine::Image* image = scrapImage.Get()) image->sprite = imageItem;
    if (engine::Text* amount = amountOfScrap.Get()) amount->text = std::to_string(amountScrap);
    if (GameManager* hub = GameManager::instance())
        if (FPSPlayer* player = hub->RFPSPlayer()) player->scrapsAmount += amountScrap;
    UpdateUIScrap();
    StartRoutine(ShowScrapConversion());
}

// Shows the picture for one second, then the amount for one second. The handles are tested again
// after each wait because the widgets may be gone by then.
engine::Routine PickupSystem::ShowScrapConversion() {
    if (scrapImage) scrapImage->SetEnabled(true);
    co_await engine::Seconds(1.0f);
    if (scrapImage) scrapImage->SetEnabled(false);
    if (amountOfScrap) amountOfScrap->SetEnabled(true);
    co_await engine::Seconds(1.0f);
    if (amountOfScrap) amountOfScrap->SetEnabled(false);
}

void PickupSystem::UpdateUIScrap() {
    const GameManager* hub = GameManager::instance();
    const FPSPlayer* player = hub != nullptr ? hub->RFPSPlayer() : nullptr;
    // Reads 0 while there is no hub or no player.
    if (engine::Text* total = totalScrapUi.Get()) total->text = std::to_string(player != nullptr ? player->scrapsAmount : 0);
}

// Lays active views into the first positions and inactive ones after them, keeping the list order
// within both groups. With A, B, C, D and only B and D active, the positions go to B, D, A, C.
void PickupSystem::SortPuzzleInventory() {
    // Positions are recorded before anything moves and reused while the number of views stays the
    // same; reading them again after a sort would take the shuffled layout as the original.
    if (originalPositions.size() != puzzle_views.size()) {
        originalPositions.clear();
        for (const auto& view : puzzle_views)
            originalPositions.push_back(view ? view->GetTransform().LocalPosition() : engine::Vector3(0.0f));
    }
    size_t next = 0;
    for (const bool active : {true, false})
        for (const auto& view : puzzle_views)
            if (view && view->Object().ActiveInHierarchy() == active)
                view->GetTransform().SetLocalPosition(originalPositions[next++]);
    engine::Log::Info(
        "Puzzle views sorted with active items at the start and inactive items following, using original local "
        "positions.");
}

// Decides whether a pickup adds to the alert on show or needs a new one. Type and index are
// compared but not the hash, so two world pickups of the same item add up: 2 kits, then 3 more in
// time, show +2 and then +5.
void PickupSystem::HUD_alert_pickup(const KestroPickupModel& pickup, int number) {
    if (last_pickedup_item && last_pickedup_item->type == pickup.type &&
        last_pickedup_item->pickup_index == pickup.pickup_index) {
        StopRoutine(same_item_routine_);
        same_item_routine_ = StartRoutine(SameItemAlert(number));
        return;
    }
    sequential_pickup_counter = number;
    // An alert still waiting for its turn in NewItemAlert gives way to this newer one.
    StopRoutine(new_item_routine_);
    new_item_routine_ = StartRoutine(NewItemAlert(pickup, number));
    // Keeps the base part only; a derived model's amounts are cut off, and the alert needs just
    // type and index.
    last_pickedup_item = pickup;
}

engine::Routine PickupSystem::SameItemAlert(int number) {
    sequential_pickup_counter += number;
    // The old display must stop first, or its end would clear the shared alert state in the middle
    // of the new one.
    StopRoutine(display_routine_);
    display_routine_ = StartRoutine(AlertDisplay(*last_pickedup_item, sequential_pickup_counter, BaseUIPage::idle_hash));
    // Something has to be awaited here for the function to be a coroutine at all.
    co_await engine::NextFrame();
}

// The pickup is taken by value because the caller's model is a local that is gone before the wait
// ends. Waiting checks the flag every half second, so a different item lets the current alert
// finish.
engine::Routine PickupSystem::NewItemAlert(KestroPickupModel pickup, int number) {
    while (pickupAlert_in_transition) co_await engine::Seconds(0.5f);
    // Raised before the display starts, so later new items wait until AlertDisplay lowers it.
    pickupAlert_in_transition = true;
    StopRoutine(display_routine_);
    display_routine_ = StartRoutine(AlertDisplay(pickup, number, BaseUIPage::startloading_hash));
}

// Fills in the icon and number, fires the trigger and holds the alert for its full time. The
// trigger is the caller's choice: startloading_hash for a new item, idle_hash for a repeated one.
engine::Routine PickupSystem::AlertDisplay(KestroPickupModel pickup, int number, int trigger) {
    engine::Animator* alert = pickup_alert.Get();
    if (alert != nullptr && !alert->Object().ActiveSelf()) alert->Object().SetActive(true);
    // A bad index or empty slot gives an empty icon without the warning that SlotView would log.
    const auto icon_of = [&](const auto& views) -> engine::AssetRef<engine::Asset> {
        const int i = pickup.pickup_index;
        if (i < 0 || i >= static_cast<int>(views.size()) || !views[static_cast<size_t>(i)]) return {};
        return views[static_cast<size_t>(i)]->icon;
    };
    // No value means the picture stays as it is, while an empty asset is still assigned to it.
    std::optional<engine::AssetRef<engine::Asset>> icon;
    switch (pickup.type) {
        case Helpers::PickupType::PUZZLE: icon = icon_of(puzzle_views); break;
        case Helpers::PickupType::WEAPON: icon = icon_of(weapon_views); break;
        case Helpers::PickupType::HEALTH_KIT: icon = icon_of(healthkit_views); break;
        case Helpers::PickupType::WATER: icon = icon_of(drink_views); break;
        case Helpers::PickupType::AMMO:
            if (WeaponView* view = SlotView(weapon_views, pickup.pickup_index, "weapon")) icon = view->ammo_icon;
            break;
        default: break;
    }
    if (icon)
        if (engine::Image* picture = newly_added_pickup.Get()) picture->sprite = *icon;
    if (engine::Text* count = newly_added_pickup_numbers.Get())
        count->text = number <= 0 ? std::string() : "+" + PersianNumber(number);
    if (alert != nullptr) alert->SetTrigger(trigger);
    co_await engine::Seconds(kAlertSeconds);
    // From here the same item counts as new again, starting its own number instead of adding to
    // the old one.
    last_pickedup_item.reset();
    // Lets a waiting NewItemAlert go ahead at its next check.
    pickupAlert_in_transition = false;
}

}  // namespace kestro
