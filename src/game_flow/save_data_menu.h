#pragma once
// The touch layout in the component auto-save. It sits on the hub's object, so
// it reaches the hub's layout whichever of the two is created first: the
// restored positions go into the layout and the buttons are placed again.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"

namespace kestro {

class GameManager;

class SaveDataMenu : public engine::Component {
    KESTRO_COMPONENT(SaveDataMenu, engine::Component)

public:
    std::vector<engine::Vector2> currentData;  // saved

    void OnCreate() override;

    void PreprationForSave();

private:
    GameManager* Hub() const;
};

}  // namespace kestro
