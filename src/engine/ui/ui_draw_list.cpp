#include "engine/ui/ui_draw_list.h"

#include "engine/input/touch_control.h"
#include "engine/render/render_assets.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_service.h"

namespace engine {
namespace {

Color FinalColor(const UiNode& node) {
    Color color = node.control != nullptr ? node.control->neutral_color : Color(1.0f);
    if (node.graphic != nullptr) {
        color = node.graphic->color;
        if (const auto* selectable = internal::RawLookup::First<Selectable>(*node.object)) color *= selectable->Tint();
        color.a *= node.graphic->RendererAlpha();
    }
    color.a *= node.groups.alpha;
    return color;
}

std::shared_ptr<Texture> TextureOf(const AssetRef<Asset>& sprite) {
    if (const auto* texture = dynamic_cast<const TextureAsset*>(sprite.get())) return texture->texture;
    return nullptr;
}

// The layer's item at `index` as a T, reusing what it holds so its strings keep their storage.
template <class T>
T& Slot(UiLayer& layer, size_t index) {
    if (index == layer.items.size()) return std::get<T>(layer.items.emplace_back(T{}));
    if (auto* held = std::get_if<T>(&layer.items[index])) return *held;
    return layer.items[index].template emplace<T>();
}

void WriteText(const Text& text, const UiNode& node, const Color& color, UiText& item) {
    item.rect = node.rect;
    item.text = text.text;
    item.font_size = text.font_size * node.scale;
    item.color = color;
    item.alignment = text.alignment;
}

void WriteImage(const UiNode& node, const Color& color, UiImage& item) {
    item.rect = node.rect;
    item.color = color;
    item.sprite = nullptr;
    item.fill = FillMethod::None;
    item.fill_amount = 1.0f;
    if (node.control != nullptr) {
        item.sprite = TextureOf(node.control->sprite);
    } else if (const auto* image = dynamic_cast<const Image*>(node.graphic)) {
        item.sprite = TextureOf(image->sprite);
        item.fill = image->fill_method;
        item.fill_amount = image->FillAmount();
    }
}

}  // namespace

void FillUiLayer(const UiService& service, UiLayer& layer) {
    size_t count = 0;
    service.Walk([&](const UiNode& node) {
        const Color color = FinalColor(node);
        if (!(color.a > 0.0f)) return;
        if (const auto* text = dynamic_cast<const Text*>(node.graphic)) {
            WriteText(*text, node, color, Slot<UiText>(layer, count++));
        } else {
            WriteImage(node, color, Slot<UiImage>(layer, count++));
        }
    });
    layer.items.erase(layer.items.begin() + static_cast<std::ptrdiff_t>(count), layer.items.end());
}

}  // namespace engine
