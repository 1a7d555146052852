#include "game_flow/score_manager.h"

#include "engine/core/describer.h"
#include "engine/persistence/preferences.h"

namespace kestro {

KESTRO_REGISTER(ScoreManager)

void ScoreManager::Describe(engine::Describer<ScoreManager>& d) {
    d.Field("totalTime", &ScoreManager::totalTime)
        .Field("killAmounts", &ScoreManager::killAmounts)
        .Field("headShotAmounts", &ScoreManager::headShotAmounts);
}

void ScoreManager::AddTime(float timeAmount) {
    engine::Preferences& preferences = engine::Preferences::Instance();
    totalTime = preferences.GetFloat("TotalTime") + timeAmount;
    preferences.SetFloat("TotalTime", totalTime);
    preferences.SetInt("Head", preferences.GetInt("Head") + headShotAmounts);
    preferences.SetInt("Kill", preferences.GetInt("Kill") + killAmounts);
    killAmounts = 0;
    headShotAmounts = 0;
}

}  // namespace kestro
