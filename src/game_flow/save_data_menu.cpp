/*
 * Carries the touch button positions between the auto-saved field and the hub's controller data.
 * Creation pushes a non-empty saved list into the hub and has the buttons placed, and the settings
 * menu's save event copies the hub's list back.
 */
#include "game_flow/save_data_menu.h"

#include "engine/core/describer.h"
#include "game_flow/game_manager.h"
#include "game_flow/ui/settings_menu.h"

namespace kestro {

KESTRO_REGISTER(SaveDataMenu)

void SaveDataMenu::Describe(engine::Describer<SaveDataMenu>& d) {
    d.Field("currentData", &SaveDataMenu::currentData, engine::kFieldSaved)
        .Method("PreprationForSave", &SaveDataMenu::PreprationForSave);
}

void SaveDataMenu::OnCreate() {
    SettingsMenu::OnSaveGame.Add(*this, &SaveDataMenu::PreprationForSave);
    GameManager* hub = Hub();
    // Nothing saved yet: the scene's own layout stands.
    if (hub == nullptr || currentData.empty()) return;
    hub->controllerData.posButtons = currentData;
    hub->PlaceHUDButtons();
}

void SaveDataMenu::PreprationForSave() {
    if (const GameManager* hub = Hub()) currentData = hub->controllerData.posButtons;
}

GameManager* SaveDataMenu::Hub() const {
    // A hub on the same object comes first, because the global instance may not be set yet during
    // creation.
    if (auto own = GetComponent<GameManager>()) return own.Get();
    return GameManager::instance();
}

}  // namespace kestro
