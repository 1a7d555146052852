/*
 * Counts kills and head shots in memory until AddTime folds them, with the play time, into the
 * stored totals. Values pass through the same filters on the way, so a negative count or a time
 * that is not finite adds nothing.
 */
#include "game_flow/score_manager.h"

#include <cmath>
#include <limits>

#include "engine/core/describer.h"
#include "engine/persistence/preferences.h"

namespace kestro {

KESTRO_REGISTER(ScoreManager)

namespace {

// A damaged preferences file must not carry a negative or endless total into the results.
float Usable(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; }
int Usable(int value) { return value > 0 ? value : 0; }

// Adds in 64 bits and caps at the largest int, so a full counter stays full instead of wrapping to
// negative. A stored -5 plus 3 gives 3, as the negative part counts as 0.
int SaturatingSum(int stored, int added) {
    const long long sum = static_cast<long long>(Usable(stored)) + Usable(added);
    return sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
}

}  // namespace

void ScoreManager::Describe(engine::Describer<ScoreManager>& d) {
    d.Field("totalTime", &ScoreManager::totalTime)
        .Field("killAmounts", &ScoreManager::killAmounts)
        .Field("headShotAmounts", &ScoreManager::headShotAmounts)
        .Method("AddScore", &ScoreManager::AddScore)
        .Method("AddTime", &ScoreManager::AddTime);
}

void ScoreManager::AddScore(bool isHeadShot) {
    killAmounts = SaturatingSum(killAmounts, 1);
    if (isHeadShot) headShotAmounts = SaturatingSum(headShotAmounts, 1);
}

void ScoreManager::AddTime(float timeAmount) {
    engine::Preferences& preferences = engine::Preferences::Instance();
    // The outer check is for the sum: two finite floats can still overflow to infinity, which
    // becomes 0.
    totalTime = Usable(Usable(preferences.GetFloat("TotalTime")) + Usable(timeAmount));
    preferences.SetFloat("TotalTime", totalTime);
    preferences.SetInt("Head", SaturatingSum(preferences.GetInt("Head"), headShotAmounts));
    preferences.SetInt("Kill", SaturatingSum(preferences.GetInt("Kill"), killAmounts));
    // Cleared once stored, or the next call would add the same kills again.
    killAmounts = 0;
    headShotAmounts = 0;
}

}  // namespace kestro
