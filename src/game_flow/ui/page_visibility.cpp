/*
 * Funnels creation and both page methods into SetVisible, which stores the flag and carries it
 * over to the canvas group.
 */
#include "game_flow/ui/page_visibility.h"

#include "engine/core/describer.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace kestro {

KESTRO_REGISTER(PageVisibility)

void PageVisibility::Describe(engine::Describer<PageVisibility>& d) {
    d.Field("visible", &PageVisibility::visible)
        .Method("ShowPage", &PageVisibility::ShowPage)
        .Method("HidePage", &PageVisibility::HidePage);
}

void PageVisibility::OnCreate() { SetVisible(visible); }

void PageVisibility::ShowPage() { SetVisible(true); }

void PageVisibility::HidePage() { SetVisible(false); }

void PageVisibility::SetVisible(bool shown) {
    visible = shown;
    auto group = GetComponent<engine::CanvasGroup>();
    // Added when missing, so a page needs no group set up beforehand and the writes below have a
    // target.
    if (!group) group = Object().AddComponent<engine::CanvasGroup>();
    group->alpha = shown ? 1.0f : 0.0f;
    // Alpha alone would leave an invisible page still catching presses.
    group->interactable = shown;
    group->blocks_raycasts = shown;
}

}  // namespace kestro
