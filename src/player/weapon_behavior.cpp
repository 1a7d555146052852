/*
 * Registers the weapon component and describes its fields by name. The default shootStartTime of
 * -16 puts the last shot 16 seconds back at game time 0, far beyond the fireRate of 0.1, so a new
 * weapon does not seem to have just fired.
 */
#include "player/weapon_behavior.h"

#include "engine/core/describer.h"

namespace kestro {

KESTRO_REGISTER(WeaponBehavior)

void WeaponBehavior::Describe(engine::Describer<WeaponBehavior>& d) {
    d.Field("fireRate", &WeaponBehavior::fireRate)
        .Field("shootStartTime", &WeaponBehavior::shootStartTime)
        .Field("shooting", &WeaponBehavior::shooting)
        .Field("zoomIsBlock", &WeaponBehavior::zoomIsBlock)
        .Field("blockDefenseAmt", &WeaponBehavior::blockDefenseAmt)
        .Field("onlyBlockMelee", &WeaponBehavior::onlyBlockMelee)
        .Field("blockCoverage", &WeaponBehavior::blockCoverage)
        .Field("hitCancelsBlock", &WeaponBehavior::hitCancelsBlock)
        .Field("blockSound", &WeaponBehavior::blockSound);
}

}  // namespace kestro
