// The drop-down's option list: a canvas of its own above every other, whose
// transparent cover takes every tap outside the options.
#include <limits>

#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

// No canvas can sort higher; one with the same order is placed by when it was enabled.
constexpr int kListSortOrder = std::numeric_limits<int>::max();

UiRect& PinnedRect(SceneObject& object, Vector2 position, Vector2 size) {
    auto& rect = object.AddComponent<UiRect>();
    // With anchors and pivot all at 0, position runs from the parent's lower-left corner to the
    // rect's own.
    rect.anchor_min = rect.anchor_max = rect.pivot = Vector2(0.0f);
    rect.anchored_position = position;
    rect.size_delta = size;
    return rect;
}

UiRect& StretchedRect(SceneObject& object) {
    auto& rect = object.AddComponent<UiRect>();
    rect.anchor_min = Vector2(0.0f);
    rect.anchor_max = Vector2(1.0f);
    rect.size_delta = Vector2(0.0f);
    return rect;
}

}  // namespace

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (IsInteractable() && !options.empty()) Open();
}

void Dropdown::Open() {
    const auto own_rect = GetComponent<UiRect>();
    // A second list would overwrite list_, leaving the first with nothing to close it.
    if (IsOpen() || !own_rect || options.empty()) return;
    const auto canvas = own_rect->GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    if (scale <= 0.0f) return;
    // Rows the drop-down's size, below it, or above it when they would leave the screen.
    const ScreenRect box = own_rect->WorldRect();
    // WorldRect is in screen pixels and the rows need canvas pixels. A box of 300 by 60 at scale
    // 1.5 gives rows of 200 by 40, which the list's canvas scales back up because it copies the
    // reference resolution.
    const Vector2 row = box.Size() / scale;
    const float rows_height = row.y * static_cast<float>(options.size());
    float top = box.min.y / scale;
    // Rows hang down from top. At scale 1, a box from y 100 to 140 with four rows of 40 would
    // reach -60, so top becomes 140 + 160 = 300 and the last row ends at 140, on the box's upper
    // edge.
    if (top - rows_height < 0.0f) top = box.max.y / scale + rows_height;

    World& world = Object().GetWorld();
    SceneObject& list = world.CreateObject(Object().Name() + " List");
    auto& list_canvas = list.AddComponent<Canvas>();
    list_canvas.sort_order = kListSortOrder;
    if (canvas) list_canvas.reference_resolution = canvas->reference_resolution;
    SceneObject& cover = world.CreateObject("Cover", &list.GetTransform());
    StretchedRect(cover);
    cover.AddComponent<Image>().color = Color(0.0f);
    // The entry keeps its default index of -1, so a tap here closes the list without choosing.
    cover.AddComponent<DropdownListEntry>().dropdown = this;
    for (size_t i = 0; i < options.size(); ++i) {
        SceneObject& entry = world.CreateObject(options[i], &list.GetTransform());
        PinnedRect(entry, {box.min.x / scale, top - row.y * static_cast<float>(i + 1)}, row);
        entry.AddComponent<Image>().color = static_cast<int>(i) == Fit(value_) ? chosen_color : list_color;
        auto& pick = entry.AddComponent<DropdownListEntry>();
        pick.dropdown = this;
        pick.index = static_cast<int>(i);
        SceneObject& label = world.CreateObject("Label", &entry.GetTransform());
        StretchedRect(label);
        auto& text = label.AddComponent<Text>();
        text.text = options[i];
        text.font_size = caption_font_size;
        text.color = caption_color;
        text.alignment = TextAlignment::MiddleCenter;
    }
    list_ = &list;
}

void Dropdown::Close() {
    // With nothing open only the reset is left to do, so OnDisable and Picked can call this
    // without asking IsOpen.
    if (SceneObject* list = list_.Get()) Object().GetWorld().Destroy(list);
    list_.Reset();
}

void Dropdown::Picked(int index) {
    // Closing comes first so that on_value_changed listeners already see IsOpen as false.
    Close();
    if (index >= 0) SetValue(index);
}

KESTRO_REGISTER(DropdownListEntry)
void DropdownListEntry::Describe(Describer<DropdownListEntry>& d) {
    d.Field("dropdown", &DropdownListEntry::dropdown).Field("index", &DropdownListEntry::index);
}

void DropdownListEntry::OnPointerClick(const PointerEventData&) {
    // The list is a tree of its own, not a child of the drop-down, so the owner is looked up at
    // each tap.
    if (Dropdown* owner = dropdown.Get()) owner->Picked(index);
}

}  // namespace engine
