/*
 * Runs the save indicator's fill: a request resets it, fires the animator's show trigger and
 * starts a routine that raises the fill frame by frame. The is_saving flag blocks a second run
 * until the routine ends or the component is disabled.
 */
#include "game_flow/save_ui_indicator.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game_flow/ui/base_ui_page.h"

namespace kestro {

KESTRO_REGISTER(SaveUIIndicator)

void SaveUIIndicator::Describe(engine::Describer<SaveUIIndicator>& d) {
    d.Field("is_saving", &SaveUIIndicator::is_saving)
        .Method("ShowSaveProgressBar", &SaveUIIndicator::ShowSaveProgressBar);
}

void SaveUIIndicator::OnStart() {
    _fill = GetComponent<engine::Image>();
    _anim = GetComponent<engine::Animator>();
}

void SaveUIIndicator::OnDisable() {
    // Switched off mid-fill, the fill's routine is gone: the next save must be able to show.
    StopAllRoutines();
    is_saving = false;
}

void SaveUIIndicator::ShowSaveProgressBar() {
    if (!Object().ActiveInHierarchy() || is_saving) return;
    // Set before the routine starts: without an image the routine clears it with no frame's wait,
    // so setting it afterwards could leave it stuck.
    is_saving = true;
    if (engine::Image* fill = _fill.Get()) fill->SetFillAmount(0.0f);
    if (engine::Animator* animator = _anim.Get()) animator->SetTrigger(BaseUIPage::startloading_hash);
    StartRoutine(ShowSaveCr());
}

engine::Routine SaveUIIndicator::ShowSaveCr() {
    // The fill only approaches 1, so the loop stops at 0.99 instead of waiting for full.
    while (_fill && _fill->FillAmount() < 0.99f) {
        const float fill = _fill->FillAmount();
        // Covers a share of the remaining gap: at 0.5 with a frame of 0.1 s it becomes 0.55. The
        // clamp keeps a frame longer than a second from overshooting 1.
        _fill->SetFillAmount(fill + (1.0f - fill) * std::clamp(engine::GameTime().delta_time, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    is_saving = false;
}

}  // namespace kestro
