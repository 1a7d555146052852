#pragma once
// Base of every UI page. A page's look is its animator's business: the code only
// fires the shared triggers "init", "startloading" (show), "finishedloading" (hide)
// and "destroy". Other animated HUD parts reuse the same ids.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
}

namespace kestro {

class BaseUIPage : public engine::Component {
    KESTRO_COMPONENT(BaseUIPage, engine::Component)

public:
    static const int init_hash;
    static const int finishedloading_hash;
    static const int startloading_hash;
    static const int destroy_hash;
    static const int idle_hash;

    engine::Ref<engine::SceneObject> go;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> _transform;
    bool already_initialized = false;

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

    virtual void Initialize();
    virtual void ShowUI();
    virtual void HideUI();
    virtual void Terminate(float destructAfter);

protected:
    // Fires a trigger on the page's own animator; a page without one has no look to change.
    void FireTrigger(int trigger_hash) const;

private:
    engine::Routine SwitchOffAfter(float seconds);
};

}  // namespace kestro
