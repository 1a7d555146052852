#pragma once
// Listens to the checkpoint save without doing anything, for the prison level.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class PrisonSave : public engine::Component {
    KESTRO_COMPONENT(PrisonSave, engine::Component)

public:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnSave() {}
};

}  // namespace kestro
