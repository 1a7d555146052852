#pragma once
// A marker that scenes carry on weapon cameras; it holds nothing and does nothing.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class WeaponCameraSetting : public engine::Component {
    KESTRO_COMPONENT(WeaponCameraSetting, engine::Component)
};

}  // namespace kestro
