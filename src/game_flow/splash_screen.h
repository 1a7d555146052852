#pragma once
// The splash page of scene 0; its animation ends by calling EndSplashScreen.
#include "engine/core/describer_fwd.h"
#include "game_flow/ui/base_ui_page.h"

namespace kestro {

class SplashScreen : public BaseUIPage {
    KESTRO_COMPONENT(SplashScreen, BaseUIPage)

public:
    // The main menu, at once: the loading screen lives in that scene.
    void EndSplashScreen();
};

}  // namespace kestro
