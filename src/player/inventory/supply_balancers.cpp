/*
 * Decides whether to put a copy of a supply where the balancer stands. Water and health are
 * decided at once from the amounts the game manager holds, while ammunition is decided by a
 * routine that waits first. All three components place through PlaceHere, so the supply they refer
 * to is a template and isn't moved itself.
 */
#include "player/inventory/supply_balancers.h"

#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game_flow/game_manager.h"
#include "player/weapons/player_weapons.h"

namespace kestro {
namespace {

// An unset supply places nothing. The copy takes the balancer's position but not its rotation.
void PlaceHere(const engine::Component& balancer, const engine::Ref<engine::SceneObject>& supply) {
    if (!supply) return;
    // The supplies wait switched off in the scene; the copy is the one to take.
    if (auto placed = balancer.Object().GetWorld().Instantiate(*supply, balancer.GetTransform().Position(), engine::kIdentityRotation))
        placed->SetActive(true);
}

}  // namespace

KESTRO_REGISTER(AmmoSystem)
KESTRO_REGISTER(WaterBalance)
KESTRO_REGISTER(HealthSystemBalance)

void AmmoSystem::Describe(engine::Describer<AmmoSystem>& d) {
    d.Field("ammoObjects", &AmmoSystem::ammoObjects).Field("amountCheck", &AmmoSystem::amountCheck);
}

void WaterBalance::Describe(engine::Describer<WaterBalance>& d) { d.Field("waterBottle", &WaterBalance::waterBottle); }

void HealthSystemBalance::Describe(engine::Describer<HealthSystemBalance>& d) {
    d.Field("healthKit", &HealthSystemBalance::healthKit)
        .Field("smallHealthKit", &HealthSystemBalance::smallHealthKit)
        .Field("isSmall", &HealthSystemBalance::isSmall);
}

void AmmoSystem::OnStart() { StartRoutine(CheckAmmo()); }

engine::Routine AmmoSystem::CheckAmmo() {
    // The ammunition is counted after ten seconds, so the decision rests on what the player has by
    // then and not on the state at scene start.
    co_await engine::Seconds(10.0f);
    // Ends the routine before Pick would have to choose from an empty list.
    if (ammoObjects.empty()) {
        engine::Log::Warning("AmmoSystem on '" + Object().Name() + "': no ammunition to place");
        co_return;
    }
    const engine::Ref<engine::SceneObject> gun = Object().GetWorld().FindWithTag("gun");
    const auto weapons = gun ? gun->GetComponent<PlayerWeapons>() : engine::Ref<PlayerWeapons>();
    // With amountCheck at 40, an amount of 39 places one supply picked at random and 40 places
    // none. If no object is tagged as the gun, or it has no PlayerWeapons, nothing is placed.
    if (weapons && weapons->GetAmmoAmount() < amountCheck) PlaceHere(*this, engine::Random::Pick(ammoObjects));
}

void WaterBalance::OnStart() {
    const GameManager* hub = GameManager::instance();
    // Without a game manager the carried amount is unknown, and no bottle is placed.
    if (hub != nullptr && hub->bottleWaterAmount <= 0) PlaceHere(*this, waterBottle);
}

void HealthSystemBalance::OnStart() {
    const GameManager* hub = GameManager::instance();
    const bool none_carried = hub != nullptr && hub->kitHealthAmount <= 0;
    // The small kit needs both conditions: none carried and isSmall set. Every other case takes
    // healthKit, including a scene without a game manager.
    PlaceHere(*this, none_carried && isSmall ? smallHealthKit : healthKit);
}

}  // namespace kestro
