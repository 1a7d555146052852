#pragma once
// Base of the inventory page's slot views: the slot's icon, its number, its taps
// and the fade that takes a used-up slot off the page.
#include <algorithm>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/routine.h"

namespace engine {
class Text;
}

namespace kestro {

// One world pickup counts once: a model whose hash is already stacked is left out.
template <class Model>
bool AddOncePerHash(std::vector<Model>& stack, const Model& model) {
    if (std::any_of(stack.begin(), stack.end(), [&](const Model& held) { return held.hash == model.hash; }))
        return false;
    stack.push_back(model);
    return true;
}

class BaseInventoryItem : public engine::Component {
    KESTRO_COMPONENT(BaseInventoryItem, engine::Component)

public:
    engine::AssetRef<engine::Asset> icon;

    // The slot number: by default the view's own position among its siblings.
    virtual int number_in_inventory_system() const;
    virtual void OnTap() {}
    virtual void OnDoubleTap() {}

    // The view's object is active in the scene.
    bool is_available() const;
    // The view's picture fades out over 1 s, then its object goes off.
    void Terminate();

protected:
    // Views that sit one level down in their slot: the slot is the parent's position.
    int ParentSlotNumber() const;
    // A counter of the page: Persian digits.
    static void ShowCount(const engine::Ref<engine::Text>& label, int count);

private:
    engine::Routine FadeOut();
};

}  // namespace kestro
