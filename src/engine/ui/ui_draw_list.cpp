#include "engine/ui/ui_draw_list.h"

#include "engine/core/world.h"
#include "engine/input/touch_control.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_service.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

UiDrawItem ItemFor(const UiNode& node) {
    UiDrawItem item;
    item.rect = node.rect;
    if (node.control != nullptr) {
        item.color = node.control->neutral_color;
        item.sprite = node.control->sprite;
    } else if (const auto* image = dynamic_cast<const Image*>(node.graphic)) {
        item.sprite = image->sprite;
        item.fill_method = image->fill_method;
        item.fill_amount = image->FillAmount();
    } else if (const auto* text = dynamic_cast<const Text*>(node.graphic)) {
        item.kind = UiDrawKind::Text;
        item.text = text->text;
        item.font = text->font;
        item.font_size = text->font_size * node.scale;
        item.alignment = text->alignment;
    }
    if (node.graphic != nullptr) {
        item.color = node.graphic->color;
        if (const auto* selectable = internal::RawLookup::First<Selectable>(*node.object))
            item.color *= selectable->Tint();
        item.color.a *= node.graphic->RendererAlpha();
    }
    item.color.a *= node.groups.alpha;
    return item;
}

}  // namespace

UiDrawList CollectUiDrawList(World& world) {
    UiDrawList list;
    const auto* service = world.GetService<UiService>();
    if (service == nullptr) return list;
    WalkUi(*service, [&](const UiNode& node) {
        UiDrawItem item = ItemFor(node);
        if (item.color.a > 0.0f) list.items.push_back(std::move(item));
    });
    for (const auto& text : world.FindObjectsOfType<Text3D>()) {
        if (!text->IsActiveAndEnabled()) continue;
        const Transform& t = text->GetTransform();
        list.world_texts.push_back(
            {t.Position(), t.Rotation(), text->text, text->font, text->character_size, text->color, text->alignment});
    }
    return list;
}

}  // namespace engine
