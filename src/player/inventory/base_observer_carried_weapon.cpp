/*
 * Keeps one weapon's ammo text in step with the shared fire event. Initialize subscribes before it
 * deactivates the object, and from then on the text changes only when the event arrives.
 * Destruction goes through Dinitalize, which takes the subscription back.
 */
#include "player/inventory/base_observer_carried_weapon.h"

#include <string>

#include "engine/core/describer.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "player/weapons/carried_weapons_events.h"

namespace kestro {

KESTRO_REGISTER(BaseObserverCarriedWeapon)

void BaseObserverCarriedWeapon::Describe(engine::Describer<BaseObserverCarriedWeapon>& d) {
    d.Field("weapon_number", &BaseObserverCarriedWeapon::weapon_number)
        .Field("ammo_txt", &BaseObserverCarriedWeapon::ammo_txt)
        .Field("weapon_has_magazines", &BaseObserverCarriedWeapon::weapon_has_magazines);
}

void BaseObserverCarriedWeapon::Initialize() {
    CarriedWeaponsEvents::WeaponFireEvent.Add(*this, &BaseObserverCarriedWeapon::OnWeaponFire);
    Object().SetActive(false);
}

void BaseObserverCarriedWeapon::Dinitalize() {
    CarriedWeaponsEvents::WeaponFireEvent.Remove(*this, &BaseObserverCarriedWeapon::OnWeaponFire);
}

void BaseObserverCarriedWeapon::OnWeaponFire(int wep_num, int leftover_ammo, int ammo_in_current_magazine) {
    // Looked up on the first event that finds the reference empty, then kept.
    if (!ammo_txt) ammo_txt = Object().GetComponentInChildren<engine::Text>(true);
    if (!ammo_txt) return;
    // The event counts weapons from 1 and the panel from 0, so weapon 3 belongs to panel 2. With
    // 12 rounds in the magazine and 48 left over it shows "12 / 48", or just "48" without
    // magazines.
    if (wep_num - 1 != weapon_number) {
        ammo_txt->text.clear();
        return;
    }
    ammo_txt->text = weapon_has_magazines
                         ? std::to_string(ammo_in_current_magazine) + " / " + std::to_string(leftover_ammo)
                         : std::to_string(leftover_ammo);
}

}  // namespace kestro
