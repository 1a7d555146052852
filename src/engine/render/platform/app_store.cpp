/*
 * Stands in for an app store by queueing review callbacks and answering them with an empty error
 * at the end of the frame, while links go to the browser or the log.
 */
#include "engine/render/platform/app_store.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {

void DesktopStore::RequestReviewFlow(Answer answer) {
    Log::Info("Store: a review was requested; there is no store on this machine");
    pending_.push_back(std::move(answer));
}

void DesktopStore::LaunchReviewFlow(Answer answer) { pending_.push_back(std::move(answer)); }

void DesktopStore::OpenUrl(const std::string& url) {
    if (!open_links_) {
        Log::Info("Store: open " + url);
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Store: could not open " + url + ": " + SDL_GetError());
}

void DesktopStore::OnEndFrame() {
    std::vector<Answer> due;
    // The queue is emptied before any answer runs, so a callback that makes another request adds
    // to a fresh list and is answered a frame later.
    due.swap(pending_);
    for (Answer& answer : due)
        if (answer) answer({});
}

}  // namespace engine
