// The level driver's three loops: zombies on only near the player (one checked
// per frame), pickups on only within reach (every 0.7 s), and random zombies
// placed at the start and topped up to a minimum every `spawnWait` seconds.
#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game_flow/base_scene_gameplay.h"
#include "player/fps_player.h"
#include "player/inventory/kestro_pickup.h"

namespace kestro {
namespace {

// Compares by the object pointed at and drops each matching entry, so duplicates go together and
// an absent target changes nothing. A null target would match the empty references, which is why
// the callers rule it out first.
template <class T>
void RemoveFrom(std::vector<engine::Ref<T>>& list, const T* target) {
    const auto is_target = [&](const engine::Ref<T>& entry) { return entry.Get() == target; };
    list.erase(std::remove_if(list.begin(), list.end(), is_target), list.end());
}

}  // namespace

// Empty while no player is set; the loops then leave an object's active state as it is.
std::optional<float> BaseSceneGameplay::DistanceToPlayer(const engine::SceneObject& object) const {
    if (!_rfps) return std::nullopt;
    return glm::distance(object.GetTransform().Position(), _rfps->GetTransform().Position());
}

engine::Routine BaseSceneGameplay::Zombie_Alert() {
    // A missing list stops the routine with this exception, while an empty one is accepted.
    if (!initialZombiesInScene) throw std::runtime_error("gimme some zombies to work with");
    updatedListOfZombies.clear();
    for (const auto& zombie : *initialZombiesInScene) {
        if (!zombie) continue;
        zombie->SetActive(false);
        updatedListOfZombies.push_back(zombie);
    }
    co_await engine::Seconds(0.2f);
    while (true) {
        // The list may grow (random spawns) or shrink (deaths) between frames.
        for (size_t i = 0; i < updatedListOfZombies.size(); ++i) {
            // An entry whose zombie is gone is skipped but still costs its frame. 30 entries thus
            // take 30 frames plus the pause below before the first is checked again.
            if (const engine::Ref<engine::SceneObject> zombie = updatedListOfZombies[i])
                if (const std::optional<float> distance = DistanceToPlayer(*zombie))
                    zombie->SetActive(zombie_alert_zone > *distance);
            co_await wait_for_frame;
        }
        // With an empty list this is the loop's only wait; without it the routine would spin and
        // never hand back control.
        co_await engine::Seconds(0.2f);
    }
}

engine::Routine BaseSceneGameplay::SearchForPickups() {
    pickups_.clear();
    // Gathered once, when the loop starts. A tagged object without the component leaves an empty
    // entry, which the null checks below pass over.
    for (const auto& usable : Object().GetWorld().FindAllWithTag("Usable"))
        pickups_.emplace_back(usable->GetComponent<KestroPickup>());
    co_await engine::Seconds(5.0f);
    while (true) {
        for (size_t i = 0; i < pickups_.size();) {
            KestroPickup* pickup = pickups_[i].Get();
            if (pickup != nullptr && pickup->should_be_flushed) {
                // The next entry slides into place i, so i must not advance here or that entry
                // would miss this pass.
                pickups_.erase(pickups_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            if (pickup != nullptr)
                if (const std::optional<float> distance = DistanceToPlayer(pickup->Object()))
                    pickup->Object().SetActive(*distance < player_interactable_awareness_zone);
            ++i;
        }
        co_await engine::Seconds(0.7f);
    }
}

// randSpawnPointsUpdated holds the points still usable, randSpawnPointsRound those left to draw in
// the current round. The opening burst uses a point at most once: with 5 zombies wanted and 3
// points, it ends after 3.
engine::Routine BaseSceneGameplay::RandomSpawning() {
    for (const auto& point : randSpawnPoints) {
        if (!point) continue;
        randSpawnPointsUpdated.push_back(point);
        randSpawnPointsRound.push_back(point);
    }
    for (int i = 0; i < randZombieNumber; ++i)
        if (!randSpawnPointsRound.empty()) SpawnOneZombie();
    while (true) {
        if (static_cast<int>(randZombiesUpdated.size()) < minRandomZombie) {
            // A fresh round lets a top-up reuse points drawn before. One zombie comes per wait, so
            // a minimum of 4 with 2 left takes two passes.
            randSpawnPointsRound = randSpawnPointsUpdated;
            SpawnOneZombie();
        }
        co_await wait_for_spawning;
    }
}

void BaseSceneGameplay::SpawnOneZombie() {
    // Without a template an index into the empty list would be drawn.
    if (randSpawnPointsRound.empty() || randZombiesPrfbs.empty()) return;
    const int point_index = engine::Random::Range(0, static_cast<int>(randSpawnPointsRound.size()));
    const int template_index = engine::Random::Range(0, static_cast<int>(randZombiesPrfbs.size()));
    // A copy, because the erase below shifts the list's entries.
    const engine::Ref<engine::Transform> point = randSpawnPointsRound[static_cast<size_t>(point_index)];
    const engine::AssetRef<engine::Template>& made = randZombiesPrfbs[static_cast<size_t>(template_index)];
    // Left before the point is erased, so the point stays in the round. The warning appears once
    // per driver, not at every top-up.
    if (!made) {
        if (!reported_empty_template_)
            engine::Log::Warning("\"" + Object().Name() +
                                 "\": randZombiesPrfbs has an empty entry; nothing spawns from it");
        reported_empty_template_ = true;
        return;
    }
    randSpawnPointsRound.erase(randSpawnPointsRound.begin() + point_index);
    // A point that no longer exists is used up without a spawn.
    if (!point) return;
    const engine::Ref<engine::SceneObject> zombie =
        engine::Instantiate(Object().GetWorld(), *made, point->Position(), engine::kIdentityRotation);
    // The first list puts the zombie under the distance check, the second counts it towards
    // minRandomZombie.
    updatedListOfZombies.push_back(zombie);
    randZombiesUpdated.push_back(zombie);
}

void BaseSceneGameplay::ToggleZombieAlert(bool enabled) {
    if (!enabled) {
        MuteZombies();
        return;
    }
    // Two loops would keep a zombie the mute switched off coming back on.
    StopCoroutineWithNullCheck(zombie_alert);
    zombie_alert = StartRoutine(Zombie_Alert());
}

// Leaving randZombiesUpdated lowers the count that RandomSpawning compares with its minimum, so
// removing a random zombie can bring a replacement.
void BaseSceneGameplay::DepopulateZombies(engine::SceneObject* zombie_to_remove) {
    if (zombie_to_remove == nullptr) return;
    RemoveFrom(updatedListOfZombies, zombie_to_remove);
    RemoveFrom(randZombiesUpdated, zombie_to_remove);
    RemoveFrom(monsterTriggersUpdated, zombie_to_remove);
    // Else a restarted alert loop would take the corpse back into its list.
    if (initialZombiesInScene) RemoveFrom(*initialZombiesInScene, zombie_to_remove);
}

// Each top-up copies this list anew, so a burnt point is out from the next one on. With all points
// burnt the copy is empty and SpawnOneZombie does nothing.
void BaseSceneGameplay::BurnSpawnPoint(engine::Transform* sp) {
    if (sp != nullptr) RemoveFrom(randSpawnPointsUpdated, sp);
}

void BaseSceneGameplay::DestroyZombiesGenerated() {
    for (const auto& zombie : zombiesGenrated) engine::Destroy(zombie);
    zombiesGenrated.clear();
}

}  // namespace kestro
