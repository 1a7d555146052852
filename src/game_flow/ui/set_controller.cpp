/*
 * Opening the editor wakes the rig if it is asleep and makes the buttons movable; closing clears
 * that mode, puts the rig back as it was and copies the buttons' positions into the hub's
 * controller data. lit_rig_ carries over from opening to closing whether the rig has to be
 * switched off again.
 */
#include "game_flow/ui/set_controller.h"

#include "engine/core/describer.h"
#include "engine/core/scene_object.h"
#include "engine/input/touch_button.h"
#include "game_flow/game_manager.h"

namespace kestro {

KESTRO_REGISTER(SetController)

void SetController::Describe(engine::Describer<SetController>& d) {
    d.Field("touchButtons", &SetController::touchButtons)
        .Field("Crfpr", &SetController::Crfpr)
        .Method("OpenCustomContoller", &SetController::OpenCustomContoller)
        .Method("CloseCustomContoller", &SetController::CloseCustomContoller);
}

void SetController::OpenCustomContoller() {
    GameManager* hub = GameManager::instance();
    if (hub != nullptr) {
        hub->ShowHUDController();
        // Only a rig found inactive is remembered, so closing leaves alone one that was already
        // on.
        if (engine::SceneObject* rig = hub->CF2InputRig.Get(); rig != nullptr && !rig->ActiveSelf()) {
            rig->SetActive(true);
            lit_rig_ = rig;
        }
    }
    if (Crfpr) Crfpr->SetActive(true);
    for (const auto& button : touchButtons) {
        if (!button) continue;
        button->dynamic_region = true;
        button->sticky = true;
    }
}

void SetController::CloseCustomContoller() {
    if (Crfpr) Crfpr->SetActive(false);
    for (const auto& button : touchButtons) {
        if (!button) continue;
        button->sticky = false;
        button->dynamic_region = false;
    }
    if (lit_rig_) lit_rig_->SetActive(false);
    lit_rig_.Reset();
    GameManager* hub = GameManager::instance();
    if (hub == nullptr) return;
    std::vector<engine::Vector2>& positions = hub->controllerData.posButtons;
    // Grows the list but never shrinks it: with 3 places stored and 5 buttons, two entries are
    // added before the copy. An unset button leaves its stored entry as it was.
    if (positions.size() < touchButtons.size()) positions.resize(touchButtons.size(), engine::Vector2(0.0f));
    for (size_t i = 0; i < touchButtons.size(); ++i)
        if (const engine::TouchButton* button = touchButtons[i].Get()) positions[i] = button->AnchoredPosition();
}

}  // namespace kestro
