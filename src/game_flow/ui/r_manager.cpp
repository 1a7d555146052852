/*
 * Decides at start whether to ask for a review and runs the request as a routine. The launch count
 * and the ending flag live in Preferences, so they carry over between runs. Conditions that hold
 * call SendRequest, the same entry a button can use.
 */
#include "game_flow/ui/r_manager.h"

#include <string>

#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/persistence/preferences.h"
#include "game_flow/ui/review_flow.h"

namespace kestro {

KESTRO_REGISTER(RManager)

void RManager::Describe(engine::Describer<RManager>& d) {
    d.Field("_playReviewInfo", &RManager::_playReviewInfo)
        .Field("_launchCount", &RManager::_launchCount)
        .Field("isMainMenu", &RManager::isMainMenu)
        .Field("hasRequestInStart", &RManager::hasRequestInStart)
        .Method("SendRequest", &RManager::SendRequest);
}

void RManager::OnStart() {
    engine::Preferences& preferences = engine::Preferences::Instance();
    if (isMainMenu) {
        // A stored 2 becomes 3 here and triggers a request. The new count is saved before that, so
        // the next start reads 3, counts 4 and does not ask on this ground.
        _launchCount = preferences.GetInt("TimeL") + 1;
        preferences.SetInt("TimeL", _launchCount);
        engine::Log::Info("LaunchCount: " + std::to_string(_launchCount));
        if (_launchCount == 3 || _launchCount == 5) {
            engine::Log::Info("Triggering review by launch count");
            SendRequest();
        }
    }
    // Tested outside the main-menu branch, so it works in whichever scene holds this component.
    // The flag is cleared before the request, so one ending asks once.
    if (preferences.GetInt("End") == 1) {
        engine::Log::Info("Triggering review by End flag");
        preferences.SetInt("End", 0);
        SendRequest();
    }
    if (hasRequestInStart) SendRequest();
}

void RManager::SendRequest() { StartRoutine(RequestReview()); }

engine::Routine RManager::RequestReview() {
    static const ReviewReports kReports{engine::LogLevel::Error, "RequestReviewFlow Error: ",
                                        "Review info received, launching review...", "LaunchReviewFlow Error: ",
                                        "Review flow launched successfully."};
    engine::Log::Info("Requesting review info...");
    co_await RunReviewFlow(Object().GetWorld(), kReports, _playReviewInfo);
}

}  // namespace kestro
