/*
 * Gives slot views their shared basics: a slot number read from the transform's place among its
 * siblings, so reordering the page's objects renumbers the slots, and a timed fade that ends by
 * deactivating the object.
 */
#include "player/inventory/base_inventory_item.h"

#include "engine/core/describer.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "player/inventory/persian_digits.h"

namespace kestro {

KESTRO_REGISTER(BaseInventoryItem)

void BaseInventoryItem::Describe(engine::Describer<BaseInventoryItem>& d) {
    d.Field("icon", &BaseInventoryItem::icon).Method("OnTap", &BaseInventoryItem::OnTap);
}

int BaseInventoryItem::number_in_inventory_system() const { return GetTransform().SiblingIndex(); }

int BaseInventoryItem::ParentSlotNumber() const {
    const engine::Transform* parent = GetTransform().Parent();
    // A view without a parent reports 0, the same number as the first slot.
    return parent != nullptr ? parent->SiblingIndex() : 0;
}

bool BaseInventoryItem::is_available() const { return Object().ActiveInHierarchy(); }

void BaseInventoryItem::Terminate() { StartRoutine(FadeOut()); }

void BaseInventoryItem::ShowCount(const engine::Ref<engine::Text>& label, int count) {
    if (label) label->text = PersianNumber(count);
}

engine::Routine BaseInventoryItem::FadeOut() {
    if (auto picture = GetComponent<engine::Image>()) picture->CrossFadeAlpha(0.0f, 1.0f, false);
    // Lasts as long as the cross-fade; switching the object off sooner would cut the fade short.
    co_await engine::Seconds(1.0f);
    Object().SetActive(false);
}

}  // namespace kestro
