/*
 * Plays a clip through the GameManager's audio at the player's entry. OnStart reports an empty
 * clip but does not disable the trigger.
 */
#include "levels/trigger_sfx.h"

#include "engine/core/describer.h"
#include "engine/core/scene_data_report.h"
#include "engine/physics/collider.h"
#include "game_flow/audio_manager.h"
#include "game_flow/game_manager.h"
#include "levels/player_contact.h"

namespace kestro {

KESTRO_REGISTER(TriggerSfx)

void TriggerSfx::Describe(engine::Describer<TriggerSfx>& d) { d.Field("_audioClip", &TriggerSfx::_audioClip); }

void TriggerSfx::OnStart() {
    RequireTriggerCollider(*this);
    if (!_audioClip) engine::ReportSceneData(*this, "_audioClip is empty");
}

void TriggerSfx::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    // Needs both the hub and its audioManager; if either is missing, the entry stays silent.
    if (GameManager* hub = GameManager::instance())
        if (hub->audioManager) hub->audioManager->PlayClip(_audioClip, false);
}

}  // namespace kestro
