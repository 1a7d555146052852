/*
 * Moves a health fill and a thirst fill smoothly to new values and plays a heartbeat while health
 * is low. Enabling the component runs Init, which sets the fills from the save or the live player
 * and fades the ring in; later changes arrive through the two update methods. Each of these rounds
 * its value, stops the routine still easing its fill and starts another, so two routines never
 * pull one fill in different directions. The heartbeat runs apart from the fills and watches the
 * player's hit points itself.
 */
#include "player/health_circle.h"

#include <exception>

#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game_flow/audio_manager.h"
#include "game_flow/game_manager.h"
#include "player/fps_player.h"
#include "player/number_text.h"

namespace kestro {

KESTRO_REGISTER(Health_circle)

namespace {

float ShownPercent(const engine::Image& fill) { return RoundHalfToEven(fill.FillAmount() * 100.0f); }

}  // namespace

void Health_circle::Describe(engine::Describer<Health_circle>& d) {
    d.Field("_fpsp", &Health_circle::_fpsp)
        .Field("fine_color", &Health_circle::fine_color)
        .Field("caution_color", &Health_circle::caution_color)
        .Field("danger_color", &Health_circle::danger_color)
        .Field("health_fill", &Health_circle::health_fill)
        .Field("thirst_fill", &Health_circle::thirst_fill)
        .Field("health_fill_Bg", &Health_circle::health_fill_Bg)
        .Field("thirst_fill_Bg", &Health_circle::thirst_fill_Bg)
        .Field("heart_beat_clip", &Health_circle::heart_beat_clip)
        .Field("last_health", &Health_circle::last_health)
        .Field("current_health", &Health_circle::current_health)
        .Field("last_thirst", &Health_circle::last_thirst)
        .Field("current_thirst", &Health_circle::current_thirst)
        .Field("is_playing_heartbeat", &Health_circle::is_playing_heartbeat)
        .Field("_trans", &Health_circle::_trans)
        .Method("Init", &Health_circle::Init)
        .Method("UpdateHealthStats", &Health_circle::UpdateHealthStats)
        .Method("UpdateThirstStats", &Health_circle::UpdateThirstStats)
        .Method("ShowUI", &Health_circle::ShowUI)
        .Method("HideUI", &Health_circle::HideUI);
}

// Looks the player up through the hub whenever the kept reference is empty. The result is null
// while there is no hub or the hub has no player, so callers test it.
FPSPlayer* Health_circle::fpsp() {
    if (!_fpsp)
        if (GameManager* hub = GameManager::instance()) _fpsp = hub->RFPSPlayer();
    return _fpsp.Get();
}

void Health_circle::OnEnable() { Init(); }

void Health_circle::OnStart() { _trans = GetTransform(); }

void Health_circle::Init() {
    if (GameManager::instance() == nullptr || fpsp() == nullptr) return;
    // A fade of zero length hides all four images at once, so the one-second fade at the end of
    // Init starts from nothing.
    for (const auto& image : {health_fill, thirst_fill, health_fill_Bg, thirst_fill_Bg})
        if (image) image->CrossFadeAlpha(0.0f, 0.0f, true);
    ResetToLastSave();
    last_health = 100.0f;
    UpdateHealthStats(current_health);
    last_thirst = 0.0f;
    UpdateThirstStats(current_thirst);
    // UpdateHealthStats returns early while the fill is inactive, so the colour is set here as
    // well. This call also gets the unrounded value: 60.4 picks the fine colour, where the rounded
    // 60 would change nothing.
    UpdateHealthColor(current_health);
    Gradual_appearance(false);
}

// Needs both the hub and the player, which Init checks before calling. A stopped heartbeat never
// reaches its own last line, so its flag is cleared by hand; otherwise UpdateHealthStats would not
// start another.
void Health_circle::ResetToLastSave() {
    StopRoutine(heartbeat_routine_);
    is_playing_heartbeat = false;
    const GameProgressionRecord& record = GameManager::instance()->current_saved_game;
    FPSPlayer& player = *fpsp();
    // A saved value of zero or less counts as not saved, and the player's live points are used
    // instead. Thirst follows the same rule.
    const float health = record.p_health.health_status > 0.0f ? record.p_health.health_status : player.hitPoints;
    current_health = health;
    if (health_fill) health_fill->SetFillAmount(health / 100.0f);
    const float thirst = record.p_thirst.thirst_status > 0.0f ? record.p_thirst.thirst_status : player.thirstPoints;
    current_thirst = thirst;
    // The thirst fill runs backwards: thirst 30 fills 0.7 of the ring. ThirstFill uses the same
    // inversion.
    if (thirst_fill) thirst_fill->SetFillAmount((100.0f - thirst) / 100.0f);
}

void Health_circle::UpdateHealthStats(float nhealth) {
    if (!health_fill || !health_fill->Object().ActiveInHierarchy()) return;
    // Damage handling goes on whatever the ring does.
    try {
        const float health = RoundHalfToEven(nhealth);
        UpdateHealthColor(health);
        StopRoutine(health_routine_);
        health_routine_ = StartRoutine(HealthFill(health));
        if (health <= 20.0f && !is_playing_heartbeat) heartbeat_routine_ = StartRoutine(Heartbeat());
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("Health_circle: ") + error.what());
    }
}

void Health_circle::UpdateThirstStats(float nthirst) {
    if (!Object().ActiveInHierarchy()) return;
    StopRoutine(thirst_routine_);
    thirst_routine_ = StartRoutine(ThirstFill(RoundHalfToEven(nthirst)));
}

// Exactly 60 or 20 keeps the colour the fill has.
void Health_circle::UpdateHealthColor(float health) {
    engine::Image* fill = health_fill.Get();
    if (fill == nullptr) return;
    if (health > 60.0f)
        fill->color = fine_color;
    else if (health > 20.0f && health < 60.0f)
        fill->color = caution_color;
    else if (health < 20.0f)
        fill->color = danger_color;
}

void Health_circle::ShowUI() { Gradual_appearance(false); }

void Health_circle::HideUI() { Gradual_appearance(true); }

void Health_circle::Gradual_appearance(bool hide) {
    for (const auto& image : {health_fill, thirst_fill, health_fill_Bg, thirst_fill_Bg})
        if (image) image->CrossFadeAlpha(hide ? 0.0f : 1.0f, 1.0f, true);
}

engine::Routine Health_circle::HealthFill(float target) {
    // The new value is current from the start, while last_health follows only once the fill
    // arrives. A routine stopped midway leaves last_health as it was.
    current_health = target;
    co_await EaseFill(health_fill, target);
    last_health = target;
    co_await engine::NextFrame();
}

engine::Routine Health_circle::ThirstFill(float thirst) {
    current_thirst = thirst;
    co_await EaseFill(thirst_fill, 100.0f - thirst);
    last_thirst = thirst;
    co_await engine::NextFrame();
}

// Each frame the fill covers the frame time's share of what is left, until its
// rounded percent reaches the target. The direction comes from where the fill
// stands, since a replaced sequence may have left it anywhere.
engine::Routine Health_circle::EaseFill(engine::Ref<engine::Image> fill, float percent) {
    // The target must be a whole number, as both callers pass: a rising fill would stop at a shown
    // 60 and never reach 60.4. From 100 down to 60 the gap shrinks from 40 points to half a point,
    // about 4.4 seconds.
    const bool rising = fill && percent > ShownPercent(*fill);
    while (fill && (rising ? ShownPercent(*fill) < percent : ShownPercent(*fill) > percent)) {
        co_await engine::EndOfFrame();
        // The image may have gone during the wait, so it is tested again before use.
        if (!fill) co_return;
        const float step = engine::Clamp01(engine::GameTime().delta_time);
        fill->SetFillAmount(fill->FillAmount() + step * (percent / 100.0f - fill->FillAmount()));
    }
}

engine::Routine Health_circle::Heartbeat() {
    is_playing_heartbeat = true;
    for (;;) {
        const FPSPlayer* player = fpsp();
        if (player == nullptr || player->hitPoints >= 20.0f || player->hitPoints <= 0.0f) break;
        // The three beats run as their own routine, so they do not lengthen the ten-second wait:
        // beats fall at about 1, 2 and 3 seconds, then 11, 12 and 13. Recovery is noticed only
        // when the wait ends.
        StartRoutine(Warning());
        co_await engine::Seconds(10.0f);
    }
    is_playing_heartbeat = false;
}

engine::Routine Health_circle::Warning() {
    for (int beat = 0; beat < 3; ++beat) {
        co_await engine::Seconds(1.0f);
        if (GameManager* hub = GameManager::instance())
            if (AudioManager* audio = hub->audioManager.Get()) audio->PlayClip(heart_beat_clip, false);
    }
}

}  // namespace kestro
