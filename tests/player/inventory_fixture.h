/*
 * Adds an inventory page to the weapons fixture and connects it by filling the view lists and hub
 * fields directly. Views, panels and pooled highlights begin switched off, so a test can see what
 * its own pickups and taps switch on. Position in a list carries meaning: views and slot buttons
 * are added in the order of the numbers that tests use to index them. Pickups are made on demand
 * and returned switched off, for the test to fill in and activate.
 */
#pragma once
// The weapons fixture with the whole inventory page: six weapon views, two kit
// and two drink slots (a view one level down in each), twelve puzzle views, the
// two carried slots of the HUD with a panel, ammo label and button per weapon,
// the pick-up button template and a pool with the pickups' highlights.
#include <string>

#include "engine/input/touch_button.h"
#include "engine/render/particles/particle_system_component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_flow/object_pool.h"
#include "game_flow/ui/item_pickup_event.h"
#include "player/inventory/base_observer_carried_weapon.h"
#include "weapons_fixture.h"

namespace kestro::testing {

// The raw pointers here refer to components of objects created in world_; the fixture does not
// delete them.
class InventoryTest : public WeaponsTest {
protected:
    // The WeaponsTest constructor has already run, so hub_, pickups_ and the weapon views exist
    // and only need their missing parts.
    InventoryTest() {
        page_ = hub_->inventoryManager.Get();
        engine::Transform& page = page_->GetTransform();
        for (auto& view : pickups_->weapon_views) {
            view->ammo_txt = view->Object().AddComponent<engine::Text>();
            view->Object().SetActive(false);
        }
        engine::SceneObject& supplies = world_.CreateObject("Supplies", &page);
        // Slots 0 and 1 become healthkit_views[0] and [1], slots 2 and 3 become drink_views[0] and
        // [1]. Each view gets a Slot parent of its own.
        for (int slot = 0; slot < 4; ++slot) {
            engine::SceneObject& view = world_.CreateObject("View", &world_.CreateObject("Slot", &supplies.GetTransform()).GetTransform());
            if (slot < 2) {
                auto& kit = view.AddComponent<HealthkitView>();
                kit.healthkit_numbers_txt = view.AddComponent<engine::Text>();
                pickups_->healthkit_views.emplace_back(kit);
            } else {
                auto& drink = view.AddComponent<DrinkView>();
                drink.bottles_number_txt = view.AddComponent<engine::Text>();
                pickups_->drink_views.emplace_back(drink);
            }
            view.SetActive(false);
        }
        engine::SceneObject& puzzles = world_.CreateObject("Puzzles", &page);
        for (int i = 0; i < 12; ++i) {
            engine::SceneObject& view = world_.CreateObject("Puzzle", &puzzles.GetTransform());
            // Gives each puzzle view its own x from 0 to 11, so they can be told apart by
            // position.
            view.GetTransform().SetLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
            world_.CreateObject("Picture", &view.GetTransform()).AddComponent<engine::Image>();
            pickups_->puzzle_views.emplace_back(view.AddComponent<PuzzleView>());
            view.SetActive(false);
        }
        engine::SceneObject& alert = world_.CreateObject("Alert");
        alert_icon_ = &world_.CreateObject("Icon", &alert.GetTransform()).AddComponent<engine::Image>();
        alert_count_ = &world_.CreateObject("Count", &alert.GetTransform()).AddComponent<engine::Text>();
        pickups_->newly_added_pickup = *alert_icon_;
        pickups_->newly_added_pickup_numbers = *alert_count_;
        total_scrap_ = &world_.CreateObject("ScrapTotal").AddComponent<engine::Text>();
        pickups_->totalScrapUi = *total_scrap_;
        for (int slot = 0; slot < 2; ++slot)
            for (int weapon = 0; weapon < 6; ++weapon) {
                // Panels are added in weapon order, so the index of a button in its slot list
                // equals the label's weapon_number. The button is a child of the panel, and tests
                // reach both panel and label through the button's parent.
                engine::SceneObject& panel = world_.CreateObject("Panel" + std::to_string(slot) + std::to_string(weapon));
                panel.AddComponent<engine::Image>();
                auto& label = panel.AddComponent<BaseObserverCarriedWeapon>();
                label.weapon_number = weapon;
                // With magazines the label shows loaded and reserve rounds; a test clears this to
                // get the reserve alone.
                label.weapon_has_magazines = true;
                label.ammo_txt = world_.CreateObject("Ammo", &panel.GetTransform()).AddComponent<engine::Text>();
                auto& button = world_.CreateObject("Button", &panel.GetTransform()).AddComponent<engine::TouchButton>();
                (slot == 0 ? page_->carried_weapons_slot_I : page_->carried_weapons_slot_II).emplace_back(button);
                panel.SetActive(false);
            }
        engine::SceneObject& list = world_.CreateObject("PickupButtons");
        hub_->contentParentItemsView = list.GetTransform();
        engine::SceneObject& prefab = world_.CreateObject("PickupButton");
        prefab.AddComponent<engine::Image>();
        prefab.AddComponent<engine::Button>();
        hub_->itemPickupEventPrefab = prefab.AddComponent<ItemPickupEvent>();
        // The template itself stays off, so it is not taken for a button made by a pickup.
        prefab.SetActive(false);
        MakePool();
    }

    // A pickup made switched off, so its fields are set before its set-up runs.
    template <class P>
    P& MakePickup(const std::string& name, engine::Vector3 at = engine::Vector3(0.0f)) {
        engine::SceneObject& object = world_.CreateObject(name);
        // It is still off on return: the caller sets the fields of P and then activates the
        // object.
        object.SetActive(false);
        object.GetTransform().SetPosition(at);
        object.AddComponent<engine::BoxCollider>().size = engine::Vector3(1.0f);
        world_.CreateObject("Highlight", &object.GetTransform());
        return object.AddComponent<P>();
    }

    engine::Collider& Walker() {
        // Made on first use and then reused, so several pickups in one test meet the same
        // collider. It carries the "Player" tag but is separate from player_.
        if (walker_ == nullptr) {
            engine::SceneObject& walker = world_.CreateObject("Walker");
            walker.SetTag("Player");
            walker_ = &walker.AddComponent<engine::BoxCollider>();
        }
        return *walker_;
    }

    size_t Buttons() const { return hub_->itemPickupEventButton.size(); }
    // Calls back() on the hub's list, so at least one button must exist; Buttons() tells.
    engine::Button& LastButton() { return *hub_->itemPickupEventButton.back()->btn; }

    InventoryManager* page_ = nullptr;
    engine::Image* alert_icon_ = nullptr;
    engine::Text* alert_count_ = nullptr;
    engine::Text* total_scrap_ = nullptr;

private:
    void MakePool() {
        engine::SceneObject& pool_object = world_.CreateObject("ObjectPool");
        // The pool stays off until dirt_yard, objectsToAdd and the hub's reference are filled in,
        // and is switched on last. Activated earlier, it could start with an empty list.
        pool_object.SetActive(false);
        auto& pool = pool_object.AddComponent<ObjectPool>();
        pool.dirt_yard = world_.CreateObject("Yard", &pool_object.GetTransform()).GetTransform();
        for (const char* name : {"highlight_pickup_weapon", "highlight_pickup_health", "highlight_pickup_water",
                                 "highlight_pickup_wood", "highlight_pickup_puzzle"}) {
            engine::SceneObject& highlight = world_.CreateObject(name, &pool_object.GetTransform());
            highlight.AddComponent<engine::ParticleSystemComponent>().looping = true;
            // Each highlight is switched off on its own as well, so activating the pool object
            // does not show it.
            highlight.SetActive(false);
            pool.objectsToAdd.emplace_back(highlight);
        }
        hub_->pool = pool;
        pool_object.SetActive(true);
    }

    engine::Collider* walker_ = nullptr;
};

}  // namespace kestro::testing
