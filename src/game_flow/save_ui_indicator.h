#pragma once
// The save indicator of the HUD: a fill that runs up towards full while a
// checkpoint save is shown, played in by its animator.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace kestro {

class SaveUIIndicator : public engine::Component {
    KESTRO_COMPONENT(SaveUIIndicator, engine::Component)

public:
    bool is_saving = false;

    void OnStart() override;
    void OnDisable() override;

    // Ignored while a fill runs or while the indicator's object is off.
    void ShowSaveProgressBar();
    engine::Routine ShowSaveCr();

private:
    engine::Ref<engine::Image> _fill;
    engine::Ref<engine::Animator> _anim;
};

}  // namespace kestro
