#pragma once
// Base of the inventory page's slot views. The progress record reads their slots
// and contents; icons, taps and counters are still to come.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class BaseInventoryItem : public engine::Component {
    KESTRO_COMPONENT(BaseInventoryItem, engine::Component)

public:
    // The slot number: by default the view's own position among its siblings.
    virtual int number_in_inventory_system() const;
    virtual void OnTap() {}
    virtual void OnDoubleTap() {}

    // The view's object is active in the scene.
    bool is_available() const;
};

}  // namespace kestro
