#pragma once
// Takes the named events that scenes send and ignores them.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class KestroEventSystem : public engine::Component {
    KESTRO_COMPONENT(KestroEventSystem, engine::Component)

public:
    void ReceiveEvent(std::string_view eventName);
};

}  // namespace kestro
