#pragma once
// The loading screen on the hub's persistent UI: sound out, the level's concept
// picture in, the scene loaded in the background under a progress circle, a 6 s
// hold, then sound back in and pictures out, and `loaded_lastScene_successfully`
// raised for the level start and the cutscenes that wait for it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/routine.h"
#include "game_flow/loading_detailes.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace kestro {

class LoadingScreenManager : public engine::Component {
    KESTRO_COMPONENT(LoadingScreenManager, engine::Component)

public:
    bool loaded_lastScene_successfully = false;
    std::vector<LoadingDetailes> loadingDetails;  // one per build index
    engine::Ref<engine::Image> _loadingCircle;
    engine::Ref<engine::Image> _conceptImageWhileLoading;
    engine::Ref<engine::Image> _levelGuidanceBg;
    engine::Ref<engine::Text> _levelGuidance;
    bool already_loading_level = false;

    void OnCreate() override;
    void OnDisable() override;

    void StartLoadingLevel(int level);
    engine::Routine StartLoadingLevelCr(int level);
    engine::Routine VolumeFader();
    engine::Routine ContinueLoad(int level);
    void FinishLoading(int level);
    const char* DecideLevelArtBasedOnLevel(int level) const;

private:
    void ShowConceptOf(int level);
};

}  // namespace kestro
