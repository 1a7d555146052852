/*
 * Feeds the world's UI widgets to the renderer as 2D layer items. ConnectUiToRenderer installs a
 * callback; when the renderer calls it, the callback collects a fresh draw list, sets up a canvas
 * as large as the screen and converts each item in list order. The small helpers translate the UI
 * enums and rectangles into the render types.
 */
#include "app/ui_render_bridge.h"


#include "engine/render/render_assets.h"
#include "engine/render/render_service.h"
#include "engine/render/window/screen.h"
#include "engine/ui/ui_draw_list.h"

namespace app {
namespace {

// A method without a case of its own falls through to None.
engine::UiFillMethod ToRenderFill(engine::FillMethod method) {
    switch (method) {
        case engine::FillMethod::Horizontal: return engine::UiFillMethod::Horizontal;
        case engine::FillMethod::Vertical: return engine::UiFillMethod::Vertical;
        case engine::FillMethod::Radial: return engine::UiFillMethod::Radial;
        case engine::FillMethod::None: break;
    }
    return engine::UiFillMethod::None;
}

// Relies on the alignments being numbered row by row, three to a row: index 5 gives horizontal 5 %
// 3 = 2 and vertical 5 / 3 = 1. Reordering any of the three enums breaks this.
void ToRenderAlignment(engine::TextAlignment alignment, engine::UiText& text) {
    const int index = static_cast<int>(alignment);
    text.horizontal = static_cast<engine::HorizontalAlign>(index % 3);
    text.vertical = static_cast<engine::VerticalAlign>(index / 3);
}

// The draw list is already in screen pixels: place every item on a canvas the
// size of the screen, anchored at the bottom left, so no second scaling happens.
engine::UiPlacement Place(const engine::ScreenRect& rect) {
    engine::UiPlacement placement;
    placement.anchor = {0.0f, 0.0f};
    placement.pivot = {0.0f, 0.0f};
    placement.position = rect.min;
    placement.size = rect.Size();
    return placement;
}

}  // namespace

void ConnectUiToRenderer(engine::World& world, engine::RenderService& renderer) {
    // The callback keeps a reference to the world, so the world must outlive the renderer's use of
    // it.
    renderer.SetUiSource([&world](engine::UiLayer& layer) {
        const engine::UiDrawList list = engine::CollectUiDrawList(world);
        layer.canvas.reference_size = {static_cast<float>(engine::Screen::Width()),
                                       static_cast<float>(engine::Screen::Height())};
        layer.canvas.match_width_or_height = 1.0f;
        for (const auto& item : list.items) {
            if (item.kind == engine::UiDrawKind::Image) {
                engine::UiImage image;
                image.placement = Place(item.rect);
                image.color = item.color;
                // A sprite that is missing or is not a TextureAsset leaves image.sprite at its
                // default; the image is still added with its colour and fill.
                if (auto texture = std::dynamic_pointer_cast<engine::TextureAsset>(item.sprite))
                    image.sprite = texture->texture;
                image.fill = ToRenderFill(item.fill_method);
                image.fill_amount = item.fill_amount;
                layer.items.emplace_back(std::move(image));
            } else {
                // Any kind other than Image is treated as text.
                engine::UiText text;
                text.placement = Place(item.rect);
                text.text = item.text;
                text.font_size = item.font_size;
                text.color = item.color;
                ToRenderAlignment(item.alignment, text);
                layer.items.emplace_back(std::move(text));
            }
        }
    });
}

}  // namespace app

