#include "game_flow/ui/review_flow.h"

#include <memory>

#include "engine/render/platform/app_store.h"

namespace kestro {
namespace {

enum class ReviewStep { RequestReviewFlow, LaunchReviewFlow };

// Asks and waits for the answer: `error` is then empty on success, else the store's code name.
engine::Routine AskStore(engine::World& world, ReviewStep step, std::string& error) {
    auto* store = world.GetService<engine::AppStore>();
    if (store == nullptr) {
        error = "StoreUnavailable";
        co_return;
    }
    // The answer may come after the asker is gone; it then lands here only.
    struct Reply {
        bool received = false;
        std::string error;
    };
    auto reply = std::make_shared<Reply>();
    engine::AppStore::Answer answer = [reply](const std::string& code) {
        reply->received = true;
        reply->error = code;
    };
    if (step == ReviewStep::RequestReviewFlow)
        store->RequestReviewFlow(std::move(answer));
    else
        store->LaunchReviewFlow(std::move(answer));
    while (!reply->received) co_await engine::NextFrame();
    error = reply->error;
}

}  // namespace

engine::Routine RunReviewFlow(engine::World& world, const ReviewReports& reports, bool& holds_info) {
    std::string error;
    co_await AskStore(world, ReviewStep::RequestReviewFlow, error);
    if (!error.empty()) {
        engine::Log::Write(reports.failures, reports.request_failed + error);
        co_return;
    }
    holds_info = true;
    if (!reports.info_received.empty()) engine::Log::Info(reports.info_received);
    co_await AskStore(world, ReviewStep::LaunchReviewFlow, error);
    holds_info = false;
    if (!error.empty())
        engine::Log::Write(reports.failures, reports.launch_failed + error);
    else
        engine::Log::Info(reports.launched);
}

}  // namespace kestro
