#pragma once
// The prison level's scene-state snapshot: objects that must stay gone once
// gone, and the camera's colour and far distance.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera/camera_component.h"

namespace kestro {

class SaveDataPrison : public engine::Component {
    KESTRO_COMPONENT(SaveDataPrison, engine::Component)

public:
    std::vector<engine::Ref<engine::SceneObject>> allSaveObject;
    // The same objects; the auto-save keeps a destroyed one as empty.
    std::vector<engine::Ref<engine::SceneObject>> currentSaveObject;  // saved
    engine::Color currentColor{0.0f};                                 // saved
    float currentFar = 0.0f;                                          // saved
    engine::Ref<engine::Camera> mainCam;

    void OnStart() override;
    void OnDestroy() override;

    void PreprationForSave();
};

}  // namespace kestro
