#pragma once
// A door between two areas of a level. So far only what the scene snapshot
// restores: the current area and the start of an area's sequence.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class InGameLoading : public engine::Component {
    KESTRO_COMPONENT(InGameLoading, engine::Component)

public:
    static inline int ID = 0;  // the area the player is in
    int idIn = 0;

    void StartLoading() {}
};

}  // namespace kestro
