#include "game_flow/bring_up_hud.h"

#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game_flow/game_manager.h"

namespace kestro {

KESTRO_REGISTER(BringUpHUD)

void BringUpHUD::Describe(engine::Describer<BringUpHUD>&) {}

void BringUpHUD::OnStart() {
    if (auto box = GetComponent<engine::BoxCollider>()) box->is_trigger = true;
}

void BringUpHUD::OnTriggerEnter(engine::Collider& other) {
    if (!other.Object().CompareTag("Player")) return;
    // The hub runs the bring-up: it waits for the loading screen, which may take longer
    // than this trigger lives.
    if (GameManager* hub = GameManager::instance()) hub->StartRoutine(hub->Show_ingame_UI_After_Load());
    engine::Destroy(&Object(), 1.0f);
}

}  // namespace kestro
