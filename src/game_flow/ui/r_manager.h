#pragma once
// Asks the store for a review when its scene starts: on the 3rd and 5th start of
// the main menu, after the final ending, or at every start when set so; and from a button.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/routine.h"

namespace kestro {

class RManager : public engine::Component {
    KESTRO_COMPONENT(RManager, engine::Component)

public:
    bool _playReviewInfo = false;  // the store handed out review info, not yet launched
    int _launchCount = 0;
    bool isMainMenu = false;
    bool hasRequestInStart = false;

    void OnStart() override;

    void SendRequest();
    engine::Routine RequestReview();
};

}  // namespace kestro
