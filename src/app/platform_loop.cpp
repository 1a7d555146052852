/*
 * Calls the client's Frame back to back until it returns false.
 */
#include "app/platform_loop.h"

namespace app {

void HeadlessLoop::Run(FrameClient& client) {
    while (client.Frame(delta_seconds_)) {
    }
}

}  // namespace app
