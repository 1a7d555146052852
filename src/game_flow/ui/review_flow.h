#pragma once
// The store's review flow, awaited inside a routine: ask for the review info, then
// launch the review with it. Each asker reports the steps in its own words.
#include <string>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace kestro {

struct ReviewReports {
    engine::LogLevel failures;
    std::string request_failed;  // followed by the store's error code name
    std::string info_received;   // empty: nothing said
    std::string launch_failed;   // followed by the store's error code name
    std::string launched;
};

// `holds_info` is set while the store's review info is held. Without a store the request
// fails with the code name "StoreUnavailable".
engine::Routine RunReviewFlow(engine::World& world, const ReviewReports& reports, bool& holds_info);

}  // namespace kestro
