/*
 * Leaves the splash scene for the main menu when EndSplashScreen is called; the method is
 * described by name so that it can be reached from outside the code.
 */
#include "game_flow/splash_screen.h"

#include "engine/core/describer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game_flow/helpers.h"

namespace kestro {

KESTRO_REGISTER(SplashScreen)

void SplashScreen::Describe(engine::Describer<SplashScreen>& d) {
    d.Method("EndSplashScreen", &SplashScreen::EndSplashScreen);
}

void SplashScreen::EndSplashScreen() {
    auto* scenes = Object().GetWorld().GetService<engine::SceneManager>();
    // Without the scene manager nothing is loaded and the splash stays up.
    if (scenes == nullptr) {
        engine::Log::Error("SplashScreen: no scene manager to load the main menu");
        return;
    }
    scenes->LoadScene(Helpers::LEVEL_MAIN_MENU);
}

}  // namespace kestro
