/*
 * Turns the run's saved statistics into a score, a grade and the labels of the results screen.
 * Enabling it first closes the level's scoring, then copies the totals from Preferences into
 * fields, fills the labels and deletes the stored keys. Difficulity and Grade do more than return
 * text: they also fill labels of their own, and Grade needs the totals in place.
 */
#include "game_flow/ui/result_game.h"

#include <charconv>
#include <cmath>

#include "engine/core/describer.h"
#include "engine/persistence/preferences.h"
#include "engine/ui/text.h"
#include "game_flow/base_scene_gameplay.h"
#include "game_flow/game_manager.h"
#include "game_flow/ui/main_menu_ui.h"

namespace kestro {

KESTRO_REGISTER(ResultGame)

namespace {

void Show(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* shown = label.Get()) shown->text = text;
}

// Seven significant digits, no trailing zeros, "." whatever the device's language.
std::string ScoreText(float value) {
    char buffer[32];
    // Seven digits with sign, point and exponent fit well within 32 characters, so the error code
    // is not checked. to_chars writes no terminating zero, hence the string built from two
    // pointers.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 7);
    return std::string(buffer, result.ptr);
}

int DiffLevel() {
    const GameManager* hub = GameManager::instance();
    return hub != nullptr ? hub->diffLevel : 0;
}

}  // namespace

void ResultGame::Describe(engine::Describer<ResultGame>& d) {
    d.Field("time", &ResultGame::time)
        .Field("kill", &ResultGame::kill)
        .Field("head", &ResultGame::head)
        .Field("diff", &ResultGame::diff)
        .Field("grade", &ResultGame::grade)
        .Field("meassage", &ResultGame::meassage)
        .Field("timeS", &ResultGame::timeS)
        .Field("killS", &ResultGame::killS)
        .Field("headS", &ResultGame::headS)
        .Field("diffS", &ResultGame::diffS)
        .Field("resultScore", &ResultGame::resultScore)
        .Field("messageForGrade", &ResultGame::messageForGrade)
        .Field("_timeResult", &ResultGame::_timeResult)
        .Field("_totalScoreKill", &ResultGame::_totalScoreKill)
        .Field("_totalScore", &ResultGame::_totalScore)
        .Field("_killResult", &ResultGame::_killResult)
        .Field("_headResult", &ResultGame::_headResult)
        .Field("baseSceneGameplay", &ResultGame::baseSceneGameplay)
        .Method("GotoMenu", &ResultGame::GotoMenu);
}

// Once: the statistics are gone after the first showing, a second would add time again and show zeros.
void ResultGame::OnEnable() {
    if (shown_) return;
    shown_ = true;
    ShowResults();
}

void ResultGame::ShowResults() {
    // Must come before the reads below, since it adds to the stored time they pick up.
    if (BaseSceneGameplay* driver = baseSceneGameplay.Get()) driver->EndLevelForScoring();
    engine::Preferences& preferences = engine::Preferences::Instance();
    _timeResult = preferences.GetFloat("TotalTime");
    _killResult = preferences.GetInt("Kill");
    _headResult = preferences.GetInt("Head");
    // A _headResult of 12 and a _killResult of 30 give 240 + 300 = 540.
    _totalScoreKill = static_cast<float>(_headResult * 20 + _killResult * 10);

    Show(time, TimeCalCulator(_timeResult));
    Show(head, std::to_string(_headResult));
    Show(kill, std::to_string(_killResult));
    Show(diff, Difficulity());
    // Needs _timeResult and _totalScoreKill set by now; the call also fills timeS, resultScore and
    // meassage.
    Show(grade, Grade());
    Show(killS, std::to_string(_killResult * 10));
    Show(headS, std::to_string(_headResult * 20));

    for (const char* key : {"kestro v 1.0", "TotalTime", "Head", "Kill"}) preferences.DeleteKey(key);
    // The game is over: nothing to continue. A new record's level, which Continue refuses.
    if (GameManager* hub = GameManager::instance()) hub->current_saved_game.current_level = -1;
}

void ResultGame::GotoMenu() {
    GameManager* hub = GameManager::instance();
    if (hub == nullptr) return;
    hub->LoadScene(1, false, true, false);
    // The finished game leaves no level to continue. NewGameSequence switches the button back on.
    if (MainMenuUI* menu = hub->mainMenu.Get()) menu->DisableContinueBtn();
}

std::string ResultGame::TimeCalCulator(float t) {
    // 3725.8 s leaves 125.8 s within the hour and reads "1 : 2 : 5": fractions are dropped and
    // single digits are not padded.
    const float within_hour = std::fmod(t, 3600.0f);
    const auto hours = static_cast<long long>(std::floor(t / 3600.0f));
    const auto minutes = static_cast<long long>(std::floor(within_hour / 60.0f));
    const auto seconds = static_cast<long long>(std::floor(std::fmod(within_hour, 60.0f)));
    return std::to_string(hours) + " : " + std::to_string(minutes) + " : " + std::to_string(seconds);
}

// A level outside the table scores like Easy (DifficulityScore's 1.0), so it reads as Easy.
std::string ResultGame::Difficulity() {
    switch (DiffLevel()) {
        case 1: Show(diffS, "X1.3"); return "Normal";
        case 2: Show(diffS, "X1.6"); return "Hard";
        default: Show(diffS, "X1"); return "Easy";
    }
}

// Keep these factors in step with the labels that Difficulity shows.
float ResultGame::DifficulityScore() const {
    switch (DiffLevel()) {
        case 2: return 1.6f;
        case 1: return 1.3f;
        default: return 1.0f;
    }
}

float ResultGame::ScoreTime() {
    // The limits are 3, 4 and 5 hours in seconds. The tests are strict, so exactly 10800 s earns
    // 3000 points, not 5000.
    const float points = _timeResult < 10800.0f ? 5000.0f
                         : _timeResult < 14400.0f ? 3000.0f
                         : _timeResult < 18000.0f ? 1500.0f
                                                  : 750.0f;
    Show(timeS, std::to_string(static_cast<int>(points)));
    return points;
}

std::string ResultGame::Grade() {
    // The factor covers the time points as well as the kills: on Hard, 1800 from kills plus 5000
    // for time gives 6800 * 1.6 = 10880, an A. On Easy the same run stays at 6800, a C.
    _totalScore = DifficulityScore() * (_totalScoreKill + ScoreTime());
    Show(resultScore, ScoreText(_totalScore));
    int index = 3;
    // A score right on a limit falls to the lower grade: exactly 10000 is a B.
    if (_totalScore > 10000.0f) index = 0;
    else if (_totalScore > 7500.0f) index = 1;
    else if (_totalScore > 5000.0f) index = 2;
    // The messages share their index with the letters below, so messageForGrade needs four
    // entries, the one for A first.
    Show(meassage, messageForGrade[static_cast<size_t>(index)]);
    static const char* const kLetters[] = {"A", "B", "C", "D"};
    return kLetters[index];
}

}  // namespace kestro
