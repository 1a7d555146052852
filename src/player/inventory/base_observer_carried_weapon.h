#pragma once
// The ammo label of one carried-weapon panel of the HUD: it follows the weapon
// event for its own weapon and clears itself for any other.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace engine {
class Text;
}

namespace kestro {

class BaseObserverCarriedWeapon : public engine::Component {
    KESTRO_COMPONENT(BaseObserverCarriedWeapon, engine::Component)

public:
    int weapon_number = 0;  // weapon number - 1
    engine::Ref<engine::Text> ammo_txt;
    bool weapon_has_magazines = false;

    void OnDestroy() override { Dinitalize(); }

    // Subscribes (once, however often a level start asks) and hides the panel.
    void Initialize();
    void Dinitalize();
    void OnWeaponFire(int wep_num, int leftover_ammo, int ammo_in_current_magazine);
};

}  // namespace kestro
