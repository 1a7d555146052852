#pragma once
// The app store as the game sees it: the in-app review flow and the store's pages.
// A phone build answers through its store; a desktop has no store, so it logs the
// review request and opens pages in the system browser.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class AppStore : public WorldService {
public:
    // Empty on success, else the store's error code name.
    using Answer = std::function<void(const std::string& error)>;

    // Both answer later, never inside the call.
    virtual void RequestReviewFlow(Answer answer) = 0;
    virtual void LaunchReviewFlow(Answer answer) = 0;
    virtual void OpenUrl(const std::string& url) = 0;
};

class DesktopStore : public AppStore {
public:
    // Headless runs log the links instead of opening a browser.
    explicit DesktopStore(bool open_links) : open_links_(open_links) {}

    void RequestReviewFlow(Answer answer) override;
    void LaunchReviewFlow(Answer answer) override;
    void OpenUrl(const std::string& url) override;
    // Answers given the frame after they were asked for.
    void OnEndFrame() override;

private:
    std::vector<Answer> pending_;
    bool open_links_;
};

}  // namespace engine
