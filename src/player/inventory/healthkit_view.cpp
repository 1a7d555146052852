/*
 * Keeps the kits held in one inventory slot and spends them one per tap. The list is the source of
 * truth: after adding or using a kit the count is taken again from its size and goes through
 * set_numberOfKits, which updates the label and the hub together.
 */
#include "player/inventory/healthkit_view.h"

#include <cmath>

#include "engine/core/describer.h"
#include "engine/ui/text.h"
#include "game_flow/audio_manager.h"
#include "game_flow/game_manager.h"
#include "player/fps_player.h"
#include "player/number_text.h"

namespace kestro {

KESTRO_REGISTER(HealthkitView)

void HealthkitView::Describe(engine::Describer<HealthkitView>& d) {
    d.Field("use_sound", &HealthkitView::use_sound)
        .Field("full_sound", &HealthkitView::full_sound)
        .Field("empty_sound", &HealthkitView::empty_sound)
        .Field("kits", &HealthkitView::kits)
        .Field("_numberOfKits", &HealthkitView::_numberOfKits)
        .Field("healthkit_numbers_txt", &HealthkitView::healthkit_numbers_txt)
        .Method("Consume", &HealthkitView::Consume);
}

void HealthkitView::set_numberOfKits(int count) {
    _numberOfKits = count;
    ShowCount(healthkit_numbers_txt, count);
    if (GameManager* hub = GameManager::instance()) hub->kitHealthAmount = count;
}

void HealthkitView::AddANewKit(const HealthkitModel& kit) {
    AddOncePerHash(kits, kit);
    set_numberOfKits(static_cast<int>(kits.size()));
}

void HealthkitView::Consume() {
    GameManager* hub = GameManager::instance();
    AudioManager* audio = hub != nullptr ? hub->audioManager.Get() : nullptr;
    FPSPlayer* player = hub != nullptr ? hub->RFPSPlayer() : nullptr;
    if (player == nullptr) return;
    // Full health is tested before the empty list, so a healthy player without kits hears
    // full_sound.
    if (player->hitPoints == player->maximumHitPoints) {
        if (audio != nullptr) audio->PlayClip(full_sound, false);
        return;
    }
    if (kits.empty()) {
        if (audio != nullptr) audio->PlayClip(empty_sound, false);
        return;
    }
    if (audio != nullptr) audio->PlayClip(use_sound, false);
    const HealthkitModel kit = kits.back();
    float k = (player->maximumHitPoints - player->hitPoints) / static_cast<float>(kit.healthPerKit);
    // A small wound still counts as one kit: 10 points missing with a kit of 25 gives 0.4, raised
    // to 1.
    if (k > 0.0f && k < 1.0f) k = 1.0f;
    k = RoundHalfToEven(k);
    // A kit worth 0 divides to infinity and is kept. A larger result still spends one kit: 60
    // missing points over 25 round to 2, yet one is popped.
    if (std::isfinite(k) && k >= 1.0f) {
        player->HealPlayer(static_cast<float>(kit.healthPerKit), false);
        kits.pop_back();
    }
    set_numberOfKits(static_cast<int>(kits.size()));
}

}  // namespace kestro
