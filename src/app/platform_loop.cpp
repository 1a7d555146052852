#include "app/platform_loop.h"

namespace app {
namespace {

WindowLoopFactory& WindowFactory() {
    static WindowLoopFactory factory;
    return factory;
}

}  // namespace

void HeadlessLoop::Run(FrameClient& client) {
    while (client.Frame(delta_seconds_)) {
    }
}

bool SetWindowLoopFactory(WindowLoopFactory factory) {
    WindowFactory() = std::move(factory);
    return true;
}

std::unique_ptr<PlatformLoop> MakeWindowLoop() {
    const WindowLoopFactory& factory = WindowFactory();
    return factory ? factory() : nullptr;
}

}  // namespace app
