/*
 * Runs an edit from the click to its end: the click hands the field to UiService, typing arrives
 * through TakeTyping, and EndEdit leaves the service and fires on_end_edit. The editing_ flag
 * keeps either end from running twice.
 */
#include "engine/ui/input_field.h"

#include "engine/core/describer.h"
#include "engine/core/world.h"
#include "engine/input/input_service.h"
#include "engine/ui/ui_service.h"

namespace engine {
namespace {

// Drops the last UTF-8 character, continuation bytes and all.
void PopCharacter(std::string& text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        // For a two-byte character C3 A9, A9 is a continuation byte and the loop goes on; C3 then
        // ends it.
        if ((byte & 0xC0) != 0x80) return;
    }
}

}  // namespace

KESTRO_REGISTER(InputField)
void InputField::Describe(Describer<InputField>& d) {
    d.Field("text", &InputField::text).Field("on_end_edit", &InputField::on_end_edit);
}

void InputField::OnDisable() { EndEdit(); }

void InputField::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable() || editing_) return;
    auto* service = Object().GetWorld().GetService<UiService>();
    if (service == nullptr) return;
    editing_ = true;
    service->BeginEditing(*this);
}

void InputField::TakeTyping(const InputService& input) {
    text += input.TypedText();
    if (input.GetKeyDown(keys::kBackspace)) PopCharacter(text);
    if (input.GetKeyDown(keys::kReturn)) EndEdit();
}

void InputField::EndEdit() {
    if (!editing_) return;
    // Cleared before the calls below, so an EndEdit made from within them returns at once.
    editing_ = false;
    if (auto* service = Object().GetWorld().GetService<UiService>()) service->StoppedEditing(*this);
    on_end_edit.Invoke();
}

}  // namespace engine
