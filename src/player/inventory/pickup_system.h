#pragma once
// Takes what world pickups hand over into the inventory's slot views, keeps the
// weapons' ammunition and the HUD's ammo labels current and announces each
// pickup in the HUD alert ("+N"). It also crafts arrows from wood after a
// countdown, shows scrap as it is converted and re-lays the puzzle slots.
#include <optional>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "player/inventory/drink_view.h"
#include "player/inventory/healthkit_view.h"
#include "player/inventory/puzzle_view.h"
#include "player/inventory/weapon_view.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace kestro {

class WeaponBehavior;

class PickupSystem : public engine::Component {
    KESTRO_COMPONENT(PickupSystem, engine::Component)

public:
    engine::Ref<engine::Animator> pickup_alert;
    engine::Ref<engine::Image> newly_added_pickup;
    engine::Ref<engine::Text> newly_added_pickup_numbers;
    std::vector<engine::Ref<WeaponView>> weapon_views;  // by weapon number - 1; index 1 is the bow
    std::vector<engine::Ref<DrinkView>> drink_views;
    std::vector<engine::Ref<HealthkitView>> healthkit_views;
    std::vector<engine::Ref<PuzzleView>> puzzle_views;  // by puzzle number
    engine::Ref<engine::Animator> arrow_craft_timer;
    std::optional<KestroPickupModel> last_pickedup_item;  // what the alert shows; none once it ends
    int sequential_pickup_counter = 0;
    float arrow_craft_countdown = 0.0f;
    bool pickupAlert_in_transition = false;
    engine::Ref<engine::Image> scrapImage;
    engine::Ref<engine::Text> amountOfScrap;
    engine::Ref<engine::Text> totalScrapUi;
    std::vector<engine::Vector3> originalPositions;

    void OnDisable() override;

    void AddWeaponPickup(int weapon_index, int ammo, int hash);
    void AddAmmoPickup(int weapon_index, int ammo, int hash);
    void AddPuzzlePickup(int puzzle_index, int hash);
    void AddHealthPickup(int healthkit_num, int number_of_kits, int health_per_kit, int hash);
    void AddDrinkPickup(int drink_number, int number_of_bottles, int health_per_bottle, int drink_per_bottle, int hash);
    void AddWoodPickup(int arrow_amount, int hash);
    void ScrapConvertShow(const engine::AssetRef<engine::Asset>& imageItem, int amountScrap);
    void UpdateUIScrap();
    void SortPuzzleInventory();
    void HUD_alert_pickup(const KestroPickupModel& pickup, int number);

private:
    // The slot view at `index`, or null with a warning naming the slot: a bad index is a scene mistake.
    template <class View>
    View* SlotView(const std::vector<engine::Ref<View>>& views, int index, const char* kind) const;
    // The weapon's count grows and the weapon event follows, for weapons and their rounds alike.
    void StackWeaponModel(WeaponView& view, const WeaponPickupModel& model, int alert_count);

    engine::Routine SameItemAlert(int number);
    engine::Routine NewItemAlert(KestroPickupModel pickup, int number);
    engine::Routine AlertDisplay(KestroPickupModel pickup, int number, int trigger);
    engine::Routine CraftArrows(engine::Ref<WeaponBehavior> bow, int arrow_amount, int hash);
    engine::Routine NotifyPlayerOfNewPickupForACertainPeriod();
    engine::Routine ShowScrapConversion();

    engine::RoutineHandle same_item_routine_;
    engine::RoutineHandle new_item_routine_;
    engine::RoutineHandle display_routine_;
};

}  // namespace kestro
