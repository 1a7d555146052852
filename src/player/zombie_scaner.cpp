/*
 * Links itself to the player on its parent at start, then adds living enemies that enter its
 * trigger to that player's list.
 */
#include "player/zombie_scaner.h"

#include "engine/core/describer.h"
#include "engine/physics/collider.h"
#include "enemies/character_damage.h"
#include "player/fps_player.h"

namespace kestro {

KESTRO_REGISTER(ZombieScaner)

void ZombieScaner::Describe(engine::Describer<ZombieScaner>& d) { d.Field("fpsPlayer", &ZombieScaner::fpsPlayer); }

void ZombieScaner::OnStart() {
    // A parent's lookup replaces the described reference; without a parent the reference stays as
    // it was set.
    if (engine::Transform* parent = GetTransform().Parent()) fpsPlayer = parent->Object().GetComponent<FPSPlayer>();
    if (FPSPlayer* player = fpsPlayer.Get()) player->zombieScanner = Object();
}

void ZombieScaner::OnTriggerEnter(engine::Collider& other) {
    FPSPlayer* player = fpsPlayer.Get();
    if (player == nullptr || !other.Object().CompareTag("Enemy")) return;
    const auto zombie = other.Object().GetComponent<CharacterDamage>();
    // The tag alone is not enough: a target without CharacterDamage or with no hit points left is
    // skipped.
    if (zombie && zombie->hitPoints > 0.0f) player->nearZombieList.push_back(zombie);
}

}  // namespace kestro
