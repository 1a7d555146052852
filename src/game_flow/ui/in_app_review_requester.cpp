/*
 * Lets callers ask for a store review without holding an object: the first request builds the
 * holder object and its component, and later ones reuse them. The request then passes a flag on
 * that component and goes into a routine there, which hands the store work to RunReviewFlow.
 */
#include "game_flow/ui/in_app_review_requester.h"

#include <string>

#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game_flow/ui/review_flow.h"

namespace kestro {

KESTRO_REGISTER(InAppReviewRequester)

engine::Ref<InAppReviewRequester> InAppReviewRequester::_instance;

void InAppReviewRequester::Describe(engine::Describer<InAppReviewRequester>& d) {
    d.Field("_playReviewInfo", &InAppReviewRequester::_playReviewInfo)
        .Field("_reviewAlreadyRequested", &InAppReviewRequester::_reviewAlreadyRequested);
}

InAppReviewRequester* InAppReviewRequester::Instance() { return _instance.Get(); }

void InAppReviewRequester::RequestReview() {
    if (!_instance) {
        engine::World& world = engine::World::Current();
        engine::SceneObject& holder = world.CreateObject("InAppReviewRequester");
        _instance = holder.AddComponent<InAppReviewRequester>();
        world.KeepAcrossLoads(holder);
    }
    InAppReviewRequester& requester = *_instance;
    if (requester._reviewAlreadyRequested) return;
    requester.StartRoutine(requester.StartReviewFlow());
}

engine::Routine InAppReviewRequester::StartReviewFlow() {
    static const ReviewReports kReports{engine::LogLevel::Warning, "In-App Review: Request failed - ", "",
                                        "In-App Review: Launch failed - ",
                                        "In-App Review: Successfully launched review dialog."};
    // Set before the first wait, so a request made while the store is still answering is turned
    // away. Nothing here clears it, so a failed flow is not tried again.
    _reviewAlreadyRequested = true;
    co_await RunReviewFlow(Object().GetWorld(), kReports, _playReviewInfo);
}

}  // namespace kestro
