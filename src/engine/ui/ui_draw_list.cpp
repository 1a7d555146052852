/*
 * Turns the nodes that UiService::Walk visits into a layer's flat list of images and texts. Each
 * visible node adds its text, or an image followed by a touch control's label or a widget's state.
 * LayerWriter overwrites the items of the previous fill in place, and its destructor cuts off
 * those left over, so the layer is complete only once the writer is gone.
 */
#include "engine/ui/ui_draw_list.h"

#include "engine/input/touch_control.h"
#include "engine/render/render_assets.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_service.h"

namespace engine {
namespace {

// Writes the layer's items in order, reusing what each already holds so its strings keep their storage.
class LayerWriter {
public:
    explicit LayerWriter(UiLayer& layer) : layer_(layer) {}
    // After 10 items last time and 7 now, the last 3 are dropped here.
    ~LayerWriter() { layer_.items.erase(layer_.items.begin() + static_cast<std::ptrdiff_t>(count_), layer_.items.end()); }
    LayerWriter(const LayerWriter&) = delete;
    LayerWriter& operator=(const LayerWriter&) = delete;

    UiImage& Image(const ScreenRect& rect, const Color& color) {
        UiImage& item = Next<UiImage>();
        item.rect = rect;
        item.color = color;
        // A reused item still holds the last fill's sprite and fill, so these are reset each time.
        item.sprite = nullptr;
        item.fill = FillMethod::None;
        item.fill_amount = 1.0f;
        return item;
    }
    void Text(const ScreenRect& rect, const std::string& text, float font_size, const Color& color,
              TextAlignment alignment) {
        UiText& item = Next<UiText>();
        item.rect = rect;
        item.text = text;
        item.font_size = font_size;
        item.color = color;
        item.alignment = alignment;
    }

private:
    // Appends at the end of the list, hands back a slot that already holds a T, or replaces one of
    // the other kind. Finish with the returned reference before asking for the next item, as
    // growing the list may move it.
    template <class T>
    T& Next() {
        const size_t index = count_++;
        if (index == layer_.items.size()) return std::get<T>(layer_.items.emplace_back(T{}));
        if (auto* held = std::get_if<T>(&layer_.items[index])) return *held;
        return layer_.items[index].template emplace<T>();
    }

    UiLayer& layer_;
    size_t count_ = 0;
};

Color FinalColor(const UiNode& node) {
    // A graphic's colour replaces this starting one. Its alpha is then a product: 0.8 of its own,
    // 0.5 from a disabled tint, 0.5 from the renderer and 0.5 from the groups give 0.1.
    Color color = node.control != nullptr ? node.control->neutral_color : Color(1.0f);
    if (node.graphic != nullptr) {
        color = node.graphic->color;
        if (const auto* selectable = internal::RawLookup::First<Selectable>(*node.object)) color *= selectable->Tint();
        color.a *= node.graphic->RendererAlpha();
    }
    color.a *= node.groups.alpha;
    return color;
}

// The node's own fading (renderer and canvas group alpha) applied to a widget part's colour.
Color Faded(Color color, const UiNode& node) {
    // The selectable's tint is left out, so a disabled slider's track changes colour while its
    // handle keeps its own.
    if (node.graphic != nullptr) color.a *= node.graphic->RendererAlpha();
    color.a *= node.groups.alpha;
    return color;
}

std::shared_ptr<Texture> TextureOf(const AssetRef<Asset>& sprite) {
    // An unset sprite or another kind of asset fails the cast and gives null, which leaves a plain
    // rectangle.
    if (const auto* texture = dynamic_cast<const TextureAsset*>(sprite.get())) return texture->texture;
    return nullptr;
}

// What a widget shows of its state over its graphic.
void AddWidgetState(const UiNode& node, LayerWriter& out) {
    const ScreenRect& box = node.rect;
    const Vector2 size = box.Size();
    if (const auto* slider = internal::RawLookup::First<Slider>(*node.object)) {
        // At 0.25 on a track from x 100 to 300, the fill ends and the handle centres at 150.
        const float x = box.min.x + size.x * Clamp01(slider->NormalizedValue());
        out.Image({box.min, {x, box.max.y}}, Faded(slider->fill_color, node));
        // An upright bar, taller than the track so a thumb finds it.
        const Vector2 half(size.y * 0.5f, size.y * 1.1f);
        // A track 20 high gets a handle 20 wide and 44 high, which reaches 10 past the track at
        // either end.
        const Vector2 centre(x, box.Center().y);
        out.Image({centre - half, centre + half}, Faded(slider->handle_color, node));
    } else if (const auto* toggle = internal::RawLookup::First<Toggle>(*node.object)) {
        // Inset by 22% on each side: in a box 100 wide the mark runs from 22 to 78.
        if (toggle->IsOn()) out.Image({box.min + size * 0.22f, box.max - size * 0.22f}, Faded(toggle->check_color, node));
    } else if (const auto* dropdown = internal::RawLookup::First<Dropdown>(*node.object)) {
        const Color caption = Faded(dropdown->caption_color, node);
        const float font_size = dropdown->caption_font_size * node.scale;
        out.Text(box, dropdown->CaptionText(), font_size, caption, TextAlignment::MiddleCenter);
        // The mark that says a list opens here.
        out.Text({box.min, {box.max.x - font_size * 0.5f, box.max.y}}, "\u25BE", font_size, caption,
                 TextAlignment::MiddleRight);
    }
}

}  // namespace

void FillUiLayer(const UiService& service, UiLayer& layer) {
    LayerWriter out(layer);
    service.Walk([&](const UiNode& node) {
        const Color color = FinalColor(node);
        // Written this way round, the test also drops a NaN alpha. The whole node is skipped, so a
        // drop-down with a transparent graphic shows no caption either.
        if (!(color.a > 0.0f)) return;
        if (const auto* text = dynamic_cast<const Text*>(node.graphic)) {
            out.Text(node.rect, text->text, text->font_size * node.scale, color, text->alignment);
            return;
        }
        UiImage& item = out.Image(node.rect, color);
        if (const TouchControl* control = node.control) {
            item.sprite = TextureOf(control->sprite);
            if (!control->label.empty())
                out.Text(node.rect, control->label, control->label_font_size * node.scale,
                         Faded(control->label_color, node), TextAlignment::MiddleCenter);
            // A touch control's node ends here and gets no widget state.
            return;
        }
        if (const auto* image = dynamic_cast<const Image*>(node.graphic)) {
            item.sprite = TextureOf(image->sprite);
            item.fill = image->fill_method;
            item.fill_amount = image->FillAmount();
        }
        AddWidgetState(node, out);
    });
}

}  // namespace engine
