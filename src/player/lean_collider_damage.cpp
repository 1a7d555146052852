/*
 * Passes damage that reaches this collider on to the player. The player component is looked up
 * once at start, and a hit does nothing while that reference is null.
 */
#include "player/lean_collider_damage.h"

#include "engine/core/describer.h"
#include "player/fps_player.h"
#include "player/player_lookup.h"

namespace kestro {

KESTRO_REGISTER(LeanColliderDamage)

void LeanColliderDamage::Describe(engine::Describer<LeanColliderDamage>& d) {
    d.Field("FPSPlayerComponent", &LeanColliderDamage::FPSPlayerComponent)
        .Method("ApplyDamage", &LeanColliderDamage::ApplyDamage);
}

void LeanColliderDamage::OnStart() {
    // If no player is found through the main camera, the field keeps the value it had.
    if (engine::Ref<engine::SceneObject> player = PlayerFromMainCamera())
        FPSPlayerComponent = player->GetComponent<FPSPlayer>();
}

void LeanColliderDamage::ApplyDamage(float damage) {
    if (FPSPlayer* player = FPSPlayerComponent.Get()) player->ApplyDamage(damage, nullptr, false, false);
}

}  // namespace kestro
