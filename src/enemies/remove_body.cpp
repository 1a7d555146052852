/*
 * Runs a corpse through two deadlines counted from startTime: first the death particle, then the
 * removal of the body. Both are worked out afresh in each physics step, so a change to
 * bodyStayTime moves both. A flag per deadline makes each happen once. The particle is lent by the
 * pool and outlives this component, and its own ZombieDeathParticle hands it back.
 */
#include "enemies/remove_body.h"

#include "engine/core/describer.h"
#include "engine/core/scene_data_report.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "enemies/zombie_death_particle.h"
#include "game_flow/game_manager.h"
#include "game_flow/object_pool.h"
#include "player/weapons/arrow_object.h"

namespace kestro {

KESTRO_REGISTER(RemoveBody)

namespace {

float Now() { return static_cast<float>(engine::GameTime().time); }

}  // namespace

void RemoveBody::Describe(engine::Describer<RemoveBody>& d) {
    d.Field("startTime", &RemoveBody::startTime)
        .Field("bodyStayTime", &RemoveBody::bodyStayTime)
        .Field("remove_zombie_body_after", &RemoveBody::remove_zombie_body_after)
        .Field("GunPickup", &RemoveBody::GunPickup)
        .Field("center_transform", &RemoveBody::center_transform)
        .Field("ps", &RemoveBody::ps)
        .Field("has_not_played_particle", &RemoveBody::has_not_played_particle)
        .Field("has_started_decaying", &RemoveBody::has_started_decaying)
        .Field("isBlood", &RemoveBody::isBlood)
        .Field("dropObject", &RemoveBody::dropObject)
        .Method("PlayDeathParticle", &RemoveBody::PlayDeathParticle)
        .Method("DropItem", &RemoveBody::DropItem);
}

void RemoveBody::OnStart() { startTime = Now(); }

void RemoveBody::OnPhysicsStep() {
    const float now = Now();
    // With the default 5 s and 2 s the particle comes in the first step past 5 s and the removal
    // in the first past 7 s. The flag is set before the call, so a particle that could not be had
    // is not tried again.
    if (!has_not_played_particle && now > startTime + bodyStayTime) {
        has_not_played_particle = true;
        PlayDeathParticle();
    }
    if (has_started_decaying || now <= startTime + bodyStayTime + remove_zombie_body_after) return;
    has_started_decaying = true;
    // Detached first, because children are destroyed along with the body and the gun has to
    // outlast it.
    if (engine::SceneObject* gun = GunPickup.Get()) gun->GetTransform().SetParent(nullptr);
    if (dropObject) DropItem();
    // The arrows must be told while the body still exists to be searched.
    for (const auto& arrow : Object().GetComponentsInChildren<ArrowObject>(true)) arrow->SetReadyToBePickedUp();
    Object().GetWorld().Destroy(&Object());
}

void RemoveBody::PlayDeathParticle() {
    engine::Transform* center = center_transform.Get();
    if (center == nullptr) return;
    GameManager* hub = GameManager::instance();
    ObjectPool* pool = hub != nullptr ? hub->pool.Get() : nullptr;
    if (pool == nullptr) return;
    const char* name = isBlood ? "ChoochakBlood" : "zombie_death_particle";
    engine::Ref<engine::SceneObject> item;
    try {
        item = pool->GetItem(name, 1);
    } catch (const std::exception& error) {
        // Reported once per corpse: the particle is skipped, the corpse still goes.
        engine::ReportSceneData(*this, error.what(), engine::LogLevel::Error);
        return;
    }
    if (!item) return;
    // The particle is recycled under this name later, so it must match the one it was taken by.
    if (auto returner = item->GetComponent<ZombieDeathParticle>()) returner->SetPoolName(name);
    item->GetTransform().SetPosition(center->Position());
    item->SetActive(true);
    ps = item->GetComponent<engine::ParticleSystemComponent>();
    if (ps) ps->Play(true);
}

void RemoveBody::DropItem() {
    // Only a draw of 8 or more drops the item.
    if (!dropObject || engine::Random::Range(0, 10) <= 7) return;
    const engine::Quaternion rotation = glm::normalize(engine::Quaternion(1.0f, 90.0f, 0.0f, 0.0f));
    engine::Instantiate(Object().GetWorld(), *dropObject, GetTransform().Position() + engine::kVectorUp * 0.3f, rotation);
}

}  // namespace kestro
