#pragma once
// A review request on demand, at most once per run, from an object of its own that
// outlives scene loads.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/routine.h"

namespace kestro {

class InAppReviewRequester : public engine::Component {
    KESTRO_COMPONENT(InAppReviewRequester, engine::Component)

public:
    bool _playReviewInfo = false;  // the store handed out review info, not yet launched
    bool _reviewAlreadyRequested = false;

    static void RequestReview();
    // The live requester, if one was made this run.
    static InAppReviewRequester* Instance();

private:
    engine::Routine StartReviewFlow();

    static engine::Ref<InAppReviewRequester> _instance;
};

}  // namespace kestro
