/*
 * Holds the water bottles carried in a slot and drinks them one at a time. AddANewBottle and
 * Consume both change the stack first and then pass its new size to set_number_of_bottles, which
 * updates the label and the hub. Code that changes the stack elsewhere has to make the same call,
 * or both show an old count.
 */
#include "player/inventory/drink_view.h"

#include "engine/core/describer.h"
#include "engine/ui/text.h"
#include "game_flow/audio_manager.h"
#include "game_flow/game_manager.h"
#include "player/fps_player.h"

namespace kestro {

KESTRO_REGISTER(DrinkView)

void DrinkView::Describe(engine::Describer<DrinkView>& d) {
    d.Field("use_sound", &DrinkView::use_sound)
        .Field("empty_sound", &DrinkView::empty_sound)
        .Field("bottles", &DrinkView::bottles)
        .Field("_number_of_bottles", &DrinkView::_number_of_bottles)
        .Field("bottles_number_txt", &DrinkView::bottles_number_txt)
        .Method("Consume", &DrinkView::Consume);
}

void DrinkView::set_number_of_bottles(int count) {
    _number_of_bottles = count;
    ShowCount(bottles_number_txt, count);
    // Kept in step both ways: the water balancer must see a drunk-out stack as empty.
    if (GameManager* hub = GameManager::instance()) hub->bottleWaterAmount = count;
}

void DrinkView::AddANewBottle(const DrinkPickupModel& bottle) {
    // A bottle whose hash is already in the stack is not added; the count below then stays the
    // same.
    AddOncePerHash(bottles, bottle);
    set_number_of_bottles(static_cast<int>(bottles.size()));
}

void DrinkView::Consume() {
    GameManager* hub = GameManager::instance();
    AudioManager* audio = hub != nullptr ? hub->audioManager.Get() : nullptr;
    // Checked before the player, so tapping an empty slot gives its sound even when no player is
    // found.
    if (bottles.empty()) {
        if (audio != nullptr) audio->PlayClip(empty_sound, false);
        return;
    }
    FPSPlayer* player = hub != nullptr ? hub->RFPSPlayer() : nullptr;
    // At a thirst of 1 or less the bottle is kept and no sound plays.
    if (player == nullptr || player->thirstPoints <= 1.0f) return;
    if (audio != nullptr) audio->PlayClip(use_sound, false);
    // The bottle added last is drunk first.
    const DrinkPickupModel bottle = bottles.back();
    player->UpdateThirst(static_cast<float>(-bottle.water_per_bottle));
    player->HealPlayer(static_cast<float>(bottle.health_per_bottle), false);
    bottles.pop_back();
    set_number_of_bottles(static_cast<int>(bottles.size()));
}

}  // namespace kestro
